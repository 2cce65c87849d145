/*
 * Holds the value printers that GoogleTest finds by argument-dependent lookup, which is why they
 * stand outside the namespace, and the helpers for file permissions and program folders.
 */
#include "support/testing.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "platform/dates.h"

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

void PrintTo(const QByteArray& bytes, std::ostream* out) {
  *out << testing::PrintToString(bytes.toStdString());
}

void PrintTo(const QDate& date, std::ostream* out) { PrintTo(selvanix::FormatDate(date), out); }

void PrintTo(const QTime& time, std::ostream* out) { PrintTo(selvanix::FormatTime(time), out); }

namespace selvanix {

// Masks the write bits of group and others, so a file requested as 0666 becomes 0644. The mask
// belongs to the whole process, so the destructor puts the old one back.
UsualUmask::UsualUmask() : previous_(::umask(S_IWGRP | S_IWOTH)) {}

UsualUmask::~UsualUmask() { ::umask(previous_); }

bool OthersAreKeptOut(const QString& path) {
  constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  // A missing file has no permission bits either, so existence is checked separately.
  return QFileInfo::exists(path) && !(QFileInfo(path).permissions() & kOthers);
}

Folder SourceFolder(const QString& name) { return Folder(SOURCE_FOLDER "/" + name); }

Folder BuiltProgramsFolder() { return Folder(BUILT_PROGRAMS_FOLDER); }

void Install(const Folder& source, const Folder& programFolder) {
  for (const QString& name : QDir(source.Path()).entryList(QDir::Files)) {
    // QFile::copy does not overwrite, so a file already in the program folder stays as it is.
    if (name != "CMakeLists.txt") QFile::copy(source.File(name), programFolder.File(name));
  }
}

}  // namespace selvanix
