#pragma once

#include <optional>

#include <QStringList>

#include "platform/files.h"

// Files as lines of Windows-1252 text. CR LF is written; CR LF, a lone CR or a lone LF ends a line when
// reading, and the last line needs no end. Everything that touches a file throws Error when it fails.
namespace selvanix {

QStringList SplitLines(QStringView text);

// The bytes of a line as it stands in a file, with its end.
QByteArray LineBytes(QStringView line);

QStringList ReadLines(const QString& path);

// No lines for a file that is not there.
QStringList ReadLinesIfPresent(const QString& path);

// Replaces the file whole or not at all.
void WriteLines(const QString& path, const QStringList& lines);

// Reads a file of any size one line at a time.
class LineReader {
 public:
  explicit LineReader(const QString& path) : file_(path) {}

  // Nothing at the end of the file.
  std::optional<QString> Next();

  // How many lines Next() has given, blank ones too: the number of the last, as an editor counts them.
  qsizetype LinesRead() const { return linesRead_; }

 private:
  bool FillBuffer();

  FileReader file_;
  QByteArray buffer_;
  qsizetype position_ = 0;
  qsizetype linesRead_ = 0;
};

}  // namespace selvanix
