#pragma once

// What every test file includes: GoogleTest, and Qt's values printed readably when a check fails.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/types.h>

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include "platform/error.h"
#include "platform/folders.h"

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QDate& date, std::ostream* out);
void PrintTo(const QTime& time, std::ostream* out);

namespace selvanix {

// An empty folder that goes away with the test.
class ScratchFolder : private QTemporaryDir, public Folder {
 public:
  ScratchFolder() : Folder(QTemporaryDir::path()) {}
};

// While it lasts, files and folders are created as under the umask that most users have, which lets every
// login read them.
class UsualUmask {
 public:
  UsualUmask();
  ~UsualUmask();
  Q_DISABLE_COPY_MOVE(UsualUmask)

 private:
  mode_t previous_;
};

// True when the file or folder is there and no one but its owner may read, write or run it.
bool OthersAreKeptOut(const QString& path);

// A folder of the source tree, such as "data".
Folder SourceFolder(const QString& name);

// Where the three programs lie once built.
Folder BuiltProgramsFolder();

// Copies the files of one of those two into a program folder.
void Install(const Folder& source, const Folder& programFolder);

// Matches a function that throws an Error with this number.
inline auto FailsWith(ErrorNumber number) {
  return testing::Throws<Error>(testing::Property(&Error::Number, number));
}

// Matches a QString that holds this text.
MATCHER_P(HasText, text, "") { return arg.contains(text); }

}  // namespace selvanix
