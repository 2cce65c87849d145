#pragma once

#include <QString>

// The engine makes a database's journal beside it, under the file's name and "-journal", and opens whatever
// stands there. In a folder that another login can write in, a link planted at that name would have the
// pages of the records being changed written to a file of its choosing, or one of its files played back into
// the records. Through these files the engine never reads a journal through a link, plays back only a plain
// file of the user's own with no other name, and makes each journal anew, exclusively, in place of whatever
// stood at its name; where that cannot be, the write fails.
namespace selvanix::mirelton {

// The name of the journal of the database at `path`.
QString JournalOf(const QString& path);

// The name of the engine's files as every connection of this program opens them.
const char* OwnJournalFiles();

// Throws, naming it, when what stands at the journal's name of the database at `path` may hold changes to
// play back but is not the program's own. Such a journal is never played back, nor may it be overlooked, for
// it may be the file's own, so the database is not opened.
void RequireOwnJournal(const QString& path);

}  // namespace selvanix::mirelton
