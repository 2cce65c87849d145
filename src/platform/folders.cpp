/*
 * Resolves file names within a folder and answers simple questions about paths. File() is the
 * core: it finds a file in whatever letter case it was stored, and Program() builds on it.
 */
#include "platform/folders.h"

#include <filesystem>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/texts.h"

namespace selvanix {

// Made absolute at once, so a later change of the current directory does not move the folder.
Folder::Folder(const QString& path) : path_(QDir(path).absolutePath()) {}

QString Folder::File(const QString& name) const {
  const QDir folder(path_);
  // An exact match wins over files that differ only in case, and spares the listing.
  if (folder.exists(name)) return folder.filePath(name);
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (EqualsIgnoringCase(entry, name)) return folder.filePath(entry);
  }
  return folder.filePath(name);
}

QString Folder::Program(const QString& name) const {
#ifdef Q_OS_WIN
  return File(name + ".exe");
#else
  return File(name);
#endif
}

Folder ProgramFolder() { return Folder(QCoreApplication::applicationDirPath()); }

Folder WindowsFolder() {
  const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/selvanix";
  QDir().mkpath(path);
  return Folder(path);
}

Folder CurrentFolder() { return Folder(QDir::currentPath()); }

bool CheckFileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool IsSameFile(const QString& first, const QString& second) {
  std::error_code missing;
  // With an error code the call returns false for a missing path instead of throwing.
  return std::filesystem::equivalent(QFileInfo(first).filesystemFilePath(),
                                     QFileInfo(second).filesystemFilePath(), missing);
}

bool HasFolder(const QString& path) { return path.contains('/') || path.contains('\\'); }

}  // namespace selvanix
