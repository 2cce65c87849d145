/*
 * Keeps the command line as ANSI bytes, so that one position is one character, and decodes each
 * field only when asked. Positions past the end read as 0, which the readers take as a missing
 * value, so a short or empty text needs no special case.
 */
#include "instrument/records/fendra_command_line.h"

#include <QByteArrayList>

#include "platform/ansi.h"

namespace selvanix::instrument {
namespace {

constexpr qsizetype kMostCharacters = 45;

std::optional<int> DecodeThreshold(signed char character) {
  constexpr int kFirstSpecial = 121;
  constexpr std::array kSpecialLevels{-1, -2, -7, -10, 0, 0, 0};
  if (character == 0) return std::nullopt;
  // Characters 121 to 127 index the table: 123 gives entry 2, which is -7.
  if (character >= kFirstSpecial) return kSpecialLevels[character - kFirstSpecial];
  // Bytes above 127 are negative here and move up by one, because character 0 already means no
  // threshold: 0xFF is -1 and becomes 0.
  return ThresholdInRange(character > 0 ? character : character + 1);
}

}  // namespace

FendraCommandLine::FendraCommandLine(const QString& text) : bytes_(ToAnsi(text).left(kMostCharacters)) {}

FendraCommandLine::FendraCommandLine(RunMode mode, int comPort) {
  // The port is counted from the space, so port 3 is written as '#', and ComPort() takes the space
  // off again.
  bytes_.append(static_cast<char>(mode)).append(static_cast<char>(' ' + comPort));
}

FendraCommandLine FendraCommandLine::FromArguments(int argc, const char* const* argv) {
  QByteArrayList arguments;
  for (int i = 1; i < argc; ++i) arguments << argv[i];
  // Threshold characters above 127 come as UTF-8 from the suite's programs and as plain bytes from others.
  const QByteArray text = arguments.join(' ');
  // A lone byte above 127 among ASCII characters is not valid UTF-8, so such a text is read as
  // ANSI.
  return FendraCommandLine(text.isValidUtf8() ? QString::fromUtf8(text) : FromAnsi(text));
}

QString FendraCommandLine::Text() const { return FromAnsi(bytes_); }

std::optional<int> FendraCommandLine::ComPort() const {
  return At(1) >= ' ' ? std::optional(At(1) - ' ') : std::nullopt;
}

RecordThresholds FendraCommandLine::PreviousThresholds() const {
  // The left ear starts at position 1 and the right ear follows directly after it.
  return {.left = ThresholdsFrom(1), .right = ThresholdsFrom(1 + kRecordFrequenciesHz.size())};
}

signed char FendraCommandLine::At(qsizetype position) const {
  return position < bytes_.size() ? bytes_[position] : 0;
}

// The options are the low bits of a character from '@' to 'O'.
bool FendraCommandLine::HasOption(int bit) const { return (At(2) & 0xF0) == '@' && (At(2) & bit) != 0; }

EarThresholds FendraCommandLine::ThresholdsFrom(qsizetype position) const {
  EarThresholds levels;
  // The position also moves on at 125 and 750 Hz, whose characters are passed over and whose
  // levels stay unset.
  for (std::size_t i = 0; i < levels.size(); ++i, ++position) {
    const int hertz = kRecordFrequenciesHz[i];
    if (hertz != 125 && hertz != 750) levels[i] = DecodeThreshold(At(position));
  }
  return levels;
}

}  // namespace selvanix::instrument
