#include "platform/files.h"

#include <filesystem>

#include <QDir>
#include <QFileInfo>

#include "platform/error.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace selvanix {
namespace {

ErrorNumber NumberFor(const QFileDevice& file, QIODevice::OpenMode mode) {
  const QFileInfo info(file.fileName());
  if (file.error() == QFileDevice::ResourceError) return ErrorNumber::DiskFull;
  if (!info.dir().exists()) return ErrorNumber::PathNotFound;
  if (mode == QIODevice::ReadOnly && !info.exists()) return ErrorNumber::FileNotFound;
  return file.error() == QFileDevice::OpenError ? ErrorNumber::FileAccess : ErrorNumber::DeviceIo;
}

[[noreturn]] void Fail(const QFileDevice& file, QIODevice::OpenMode mode) {
  throw Error(NumberFor(file, mode), file.errorString() + ": " + file.fileName());
}

void Open(QFileDevice& file, QIODevice::OpenMode mode) {
  if (!file.open(mode)) Fail(file, mode);
}

// Whatever the umask, or the file that was there, allowed. Each writer sets it before its first byte. A file
// system that keeps no permissions, such as a memory stick's, refuses it, and the file is written all the
// same.
void RestrictToOwner(QFileDevice& file) { file.setPermissions(QFile::ReadOwner | QFile::WriteOwner); }

void WriteAll(QFileDevice& file, QByteArrayView bytes) {
  if (!bytes.isEmpty() && file.write(bytes.data(), bytes.size()) != bytes.size()) Fail(file, file.openMode());
}

// A rename is durable only once its folder has reached the disk.
void SyncFolderOf([[maybe_unused]] const QString& path) {
#ifdef Q_OS_UNIX
  const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
#endif
}

}  // namespace

QByteArray ReadFile(const QString& path, qint64 maxSize) {
  FileReader reader(path);
  return reader.Read(maxSize < 0 ? reader.Size() : maxSize);
}

void WriteFile(const QString& path, QByteArrayView bytes) {
  FileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

void AppendToFile(const QString& path, QByteArrayView bytes) {
  QFile file(path);
  Open(file, QIODevice::Append);
  MakePrivate(path);
  WriteAll(file, bytes);
  if (!file.flush()) Fail(file, QIODevice::Append);
}

void RemoveFile(const QString& path) {
  QFile file(path);
  if (file.exists() && !file.remove()) {
    throw Error(ErrorNumber::PermissionDenied, file.errorString() + ": " + path);
  }
}

// Elsewhere a new file takes the permissions of its folder.
void KeepNewFilesPrivate() {
#ifdef Q_OS_UNIX
  ::umask(S_IRWXG | S_IRWXO);
#endif
}

void MakePrivate(const QString& path) {
  QFile file(path);
  if (QFileInfo(path).isFile()) RestrictToOwner(file);
}

void ReplaceFile(const QString& source, const QString& target) {
  std::error_code failure;
  std::filesystem::rename(QFileInfo(source).filesystemFilePath(), QFileInfo(target).filesystemFilePath(),
                          failure);
  if (failure)
    throw Error(ErrorNumber::FileAccess, QString::fromStdString(failure.message()) + ": " + target);
  SyncFolderOf(target);
}

FileWriter::FileWriter(const QString& path) : file_(path) {
  Open(file_, QIODevice::WriteOnly);
  // It would take the permissions of the file whose place it takes.
  RestrictToOwner(file_);
}

void FileWriter::Write(QByteArrayView bytes) { WriteAll(file_, bytes); }

void FileWriter::Commit() {
  // QSaveFile::commit() overlooks a failure to write what is still in its buffer.
  if (!file_.flush() || !file_.commit()) Fail(file_, QIODevice::WriteOnly);
  SyncFolderOf(file_.fileName());
}

FileReader::FileReader(const QString& path) : file_(path) { Open(file_, QIODevice::ReadOnly); }

QByteArray FileReader::Read(qint64 maxSize) {
  QByteArray bytes = file_.read(maxSize);
  if (file_.error() != QFileDevice::NoError) Fail(file_, QIODevice::ReadOnly);
  return bytes;
}

}  // namespace selvanix
