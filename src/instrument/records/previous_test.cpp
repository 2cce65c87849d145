/*
 * Writes two ears' thresholds and a test date as lines of text, and reads them back. The decoder
 * moves one view forward through the bytes: the left ear's values, the line break, the right ear's
 * values, and then whatever is left as the tail. The date is not parsed again; it stays in that
 * tail as raw bytes.
 */
#include "instrument/records/previous_test.h"

#include <algorithm>

#include "platform/ansi.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/text_files.h"

namespace selvanix::instrument {
namespace {

constexpr qsizetype kMostBytesRead = 1000;

// A comma follows every value, the last one too: 10 dB at 125 Hz and nothing measured at 250 Hz
// begin the line with "10,-20,".
QString ValueLine(const EarThresholds& levels) {
  QString line;
  for (const std::optional<int>& level : levels) line += QString::number(level.value_or(kNoThreshold)) + ',';
  return line;
}

bool IsDelimiter(char character) { return character == ',' || static_cast<uchar>(character) < ' '; }

std::optional<int> ParseLevel(QByteArrayView field) {
  const std::optional<double> number = ParseNumber(FromAnsi(field));
  // The -20 written for an unmeasured level lies below the lowest threshold of -10, so it comes
  // back as nothing.
  return number ? ThresholdInRange(RoundHalfEven(*number)) : std::nullopt;
}

// A short line ends where it ends: its missing values are never taken from the other ear's line.
EarThresholds TakeValueLine(QByteArrayView& rest) {
  EarThresholds levels;
  for (std::optional<int>& level : levels) {
    const auto end = std::ranges::find_if(rest, IsDelimiter);
    level = ParseLevel({rest.begin(), end});
    rest = {end, rest.end()};
    // A line break stays in the view here, which is how the caller finds the end of a short line.
    if (!rest.startsWith(',')) break;
    rest = rest.sliced(1);
  }
  return levels;
}

}  // namespace

QByteArray EncodePreviousTest(const RecordThresholds& thresholds, QDate testDate) {
  return LineBytes(ValueLine(thresholds.left)) + LineBytes(ValueLine(thresholds.right)) + LineBytes({}) +
         LineBytes({}) + LineBytes(FormatDate(testDate).replace('/', '-'));
}

PreviousTest DecodePreviousTest(QByteArrayView bytes) {
  QByteArrayView rest = bytes.first(std::min(bytes.size(), kMostBytesRead));
  PreviousTest previous;
  previous.thresholds.left = TakeValueLine(rest);
  // Passes over any run of commas and line ends, so CR LF and blank lines between the ears make no
  // difference.
  rest = {std::ranges::find_if_not(rest, IsDelimiter), rest.end()};
  previous.thresholds.right = TakeValueLine(rest);
  previous.tail = rest.toByteArray().leftJustified(kPreviousTestTailSize, '\0', true);
  return previous;
}

}  // namespace selvanix::instrument
