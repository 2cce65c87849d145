#pragma once

#include <QString>

namespace selvanix {

// A folder whose files are known by name.
class Folder {
 public:
  explicit Folder(const QString& path);

  const QString& Path() const { return path_; }

  // The full path of a file: the one that is there, in whatever letter case, else the name as spelt.
  QString File(const QString& name) const;

  // The full path of one of the suite's programs, given without a suffix.
  QString Program(const QString& name) const;

 private:
  QString path_;
};

// Where the running executable lies, and with it the settings, data and exchange files.
Folder ProgramFolder();

// Where the instrument programs keep their settings and the COMn links lie. Created when missing.
Folder WindowsFolder();

Folder CurrentFolder();

// True for an existing ordinary file. The path is taken literally.
bool CheckFileExists(const QString& path);

// True when both paths lead to one existing file, by whatever links.
bool IsSameFile(const QString& first, const QString& second);

// True for a path that names its folder in any system's way, as opposed to a bare file name.
bool HasFolder(const QString& path);

}  // namespace selvanix
