#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

// Files as bytes. Everything here throws Error when it fails.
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
// read and written by its own user alone. A file that is replaced keeps the permissions it had.
void KeepNewFilesPrivate();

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
