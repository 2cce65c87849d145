#pragma once

#include "mirelton/core/database.h"

// The database as a file. A file is never changed in place here: its successor is written beside it,
// checked, and put in its place in one step. Everything throws Error when it fails.
namespace selvanix::mirelton {

// Creates a file with the current layout and no password, and opens it.
void CreateNewDatabase(Database& database, const QString& path);

// Opens an existing file and brings an older layout up to date. A file without a password opens with any.
// A file that is refused is left as it was.
void OpDatabase(Database& database, const QString& path, const QString& password);

// Sets, changes or, with the empty text, removes the password of the open file. Like the repair, it
// leaves the database closed when the file cannot be opened again, whether or not it was replaced.
void ChangeDatabasePassword(Database& database, const QString& password);

// Writes a checked copy with the same password. The path must not lead to the open file.
void BackUpDatabase(Database& database, const QString& path);

// Rebuilds the open file from its rows. Damage that cannot be mended is thrown and the file left alone.
void RepairDatabase(Database& database);

}  // namespace selvanix::mirelton
