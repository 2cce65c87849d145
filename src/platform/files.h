#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

// Files as bytes. Everything here throws Error when it fails.
//
// Whatever the programs write is their user's alone, wherever the file system keeps permissions. Every file
// written here can be read and written by its own user only, whether it is new or takes the place of one that
// others could read; KeepNewFilesPrivate() does the same for what the process creates in other ways, and
// MakePrivate() for a file that another writer opens.
namespace selvanix {

// The whole file, or its first maxSize bytes.
QByteArray ReadFile(const QString& path, qint64 maxSize = -1);

// Replaces the file whole or not at all.
void WriteFile(const QString& path, QByteArrayView bytes);

// Creates the file when it is missing.
void AppendToFile(const QString& path, QByteArrayView bytes);

// A file that is not there is no error.
void RemoveFile(const QString& path);

// Every file and folder that this process creates from now on, and those of the programs it starts, can be
// read and written by its own user alone. Each program calls it first.
void KeepNewFilesPrivate();

// A file that another writer opens in place, such as the database engine's, made its user's alone from then
// on. Called before any of the new content has reached the disk, it keeps all of that content from others.
// Anything but a plain file, such as a device, is left as it is. It never fails.
void MakePrivate(const QString& path);

// Puts `source` in the place of `target` in one step that survives a power cut.
void ReplaceFile(const QString& source, const QString& target);

// Writes a file piece by piece. The old content stays until Commit(), and for good without it.
class FileWriter {
 public:
  explicit FileWriter(const QString& path);

  void Write(QByteArrayView bytes);
  void Commit();

 private:
  QSaveFile file_;
};

// Reads a file piece by piece.
class FileReader {
 public:
  explicit FileReader(const QString& path);

  // Empty at the end of the file.
  QByteArray Read(qint64 maxSize);

  qint64 Size() const { return file_.size(); }

 private:
  QFile file_;
};

}  // namespace selvanix
