/*
 * Splits text into lines and joins lines into files, either whole or, with LineReader, in blocks
 * of 64 KB. Both ways of reading accept the same line ends, and bytes pass through FromAnsi() and
 * ToAnsi() on the way.
 */
#include "platform/text_files.h"

#include <algorithm>

#include "platform/ansi.h"
#include "platform/folders.h"

namespace selvanix {

QStringList SplitLines(QStringView text) {
  // CR LF must be replaced first, or it would count as two line ends. Splitting gives at least one
  // element, so last() is valid even for empty text, which ends up as no lines.
  QStringList lines = text.toString().replace("\r\n", "\n").replace('\r', '\n').split('\n');
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QByteArray LineBytes(QStringView line) { return ToAnsi(line) + "\r\n"; }

QStringList ReadLines(const QString& path) { return SplitLines(FromAnsi(ReadFile(path))); }

QStringList ReadLinesIfPresent(const QString& path) {
  return CheckFileExists(path) ? ReadLines(path) : QStringList();
}

void WriteLines(const QString& path, const QStringList& lines) {
  FileWriter writer(path);
  for (const QString& line : lines) writer.Write(LineBytes(line));
  writer.Commit();
}

std::optional<QString> LineReader::Next() {
  if (!FillBuffer()) return std::nullopt;
  QString line;
  do {
    const char* start = buffer_.constBegin() + position_;
    const char* end = std::find_if(start, buffer_.constEnd(), [](char c) { return c == '\r' || c == '\n'; });
    line += FromAnsi({start, end});
    position_ += end - start;
    if (position_ < buffer_.size()) {
      // When the CR is the last byte of the block, the next block is loaded to see whether an LF
      // belongs to it.
      if (buffer_.at(position_++) == '\r' && FillBuffer() && buffer_.at(position_) == '\n') ++position_;
      break;
    }
  } while (FillBuffer());
  ++linesRead_;
  // A null byte is no text, and the database would read a text only as far as the first.
  return line.remove(QChar::Null);
}

bool LineReader::FillBuffer() {
  constexpr qint64 kBufferSize = 65536;
  if (position_ == buffer_.size()) {
    buffer_ = file_.Read(kBufferSize);
    position_ = 0;
  }
  return !buffer_.isEmpty();
}

}  // namespace selvanix
