/*
 * Cuts the characters of a transfer into lines, and turns the lines kept into records. Append
 * gathers characters in partialLine_ until a line is complete, and TakeLine then stores it or
 * marks an overflow. Series S1 ends a line at ">", the others at a carriage return and line feed.
 */
#include "mirelton/exchange/rb470/line_buffer.h"

#include <algorithm>
#include <utility>

#include "mirelton/exchange/rb470/record_lines.h"

namespace selvanix::mirelton {
namespace {

// Drops the "<" and one line end right after it: "<\r\nA,B>" becomes "A,B>".
QString WithoutOpening(QString frame) {
  if (!frame.startsWith('<')) return frame;
  for (const QChar opening : {u'<', u'\r', u'\n'}) {
    if (frame.startsWith(opening)) frame.remove(0, 1);
  }
  return frame;
}

}  // namespace

void LineBuffer::Reset(Rb470Series series) {
  // Removing the lines, rather than starting afresh, moves firstNumber on past them, so no number
  // is used twice.
  Remove(received_);
  received_.series = series;
  DropRest();
}

void LineBuffer::Append(QStringView text) {
  const bool framed = received_.series == Rb470Series::S1;
  for (const QChar c : text) {
    if (c.isNull()) continue;  // noise on the line
    // The line end after a frame belongs to no frame, whenever it comes.
    if (framed && partialLine_.isEmpty() && (c == '\r' || c == '\n')) continue;
    // A frame starts at its "<": what came before it (an echo, noise) would shift every field by its length.
    if (framed && c == '<' && !partialLine_.startsWith('<')) partialLine_.clear();
    partialLine_ += c;
    if (framed && c == '>') {
      partialLine_ = WithoutOpening(partialLine_);
      TakeLine();
    } else if (!framed && c == '\n' && partialLine_.endsWith(u"\r\n")) {
      partialLine_.chop(2);
      TakeLine();
    }
  }
}

void LineBuffer::CollectRest() {
  if (received_.series == Rb470Series::S1) return;
  // The carriage return may have come without its line feed.
  if (partialLine_.endsWith('\r')) partialLine_.chop(1);
  TakeLine();
}

void LineBuffer::Remove(const ReceivedLines& lines) {
  const qint64 count = std::max<qint64>(lines.firstNumber + lines.lines.size() - received_.firstNumber, 0);
  received_.lines.remove(0, count);
  received_.firstNumber += count;
  overflowed_ = false;
}

void LineBuffer::TakeLine() {
  const QString line = std::exchange(partialLine_, {});
  if (line.isEmpty()) return;
  if (received_.lines.size() < kRb470BufferSize) {
    received_.lines << line;
  } else {
    overflowed_ = true;
  }
}

QList<RB470Record> TransferImportToBuffer(const ReceivedLines& received, const Folder& programFolder) {
  const ConversionFile file = ReadRB470File(programFolder, received.series);
  const auto parse = received.series == Rb470Series::S1 ? ParseRecordFrame : ParseRecordLine;
  QList<RB470Record> records;
  for (const QString& line : received.lines) records << parse(line, file);
  return records;
}

}  // namespace selvanix::mirelton
