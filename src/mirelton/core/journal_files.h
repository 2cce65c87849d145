#pragma once

// The engine makes a database's journal beside it, under the file's name and "-journal", and opens whatever
// stands there. In a folder that another login can write in, a link planted at that name would have the
// pages of the records being changed written to a file of its choosing, or one of its files played back into
// the records. Through these files the engine never reads a journal through a link, and makes each journal
// anew, exclusively, in place of whatever stood at its name; where that cannot be, the write fails.
namespace selvanix::mirelton {

// The name of the engine's files as every connection of this program opens them.
const char* OwnJournalFiles();

}  // namespace selvanix::mirelton
