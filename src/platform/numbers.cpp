#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <QVarLengthArray>

#include "platform/error.h"

namespace selvanix {
namespace {

// The sign, digits and point at the start of a text; empty unless there is a digit among them.
QStringView NumberPrefix(QStringView text) {
  qsizetype length = text.startsWith('-') || text.startsWith('+') ? 1 : 0;
  bool hasDigit = false;
  bool hasPoint = false;
  for (; length < text.size(); ++length) {
    const QChar c = text[length];
    if (c >= '0' && c <= '9') {
      hasDigit = true;
    } else if (c == '.' && !hasPoint) {
      hasPoint = true;
    } else {
      break;
    }
  }
  return hasDigit ? text.first(length) : QStringView();
}

}  // namespace

std::optional<double> ParseNumber(QStringView text) {
  text = text.trimmed();
  if (text.isEmpty() || NumberPrefix(text).size() != text.size()) return std::nullopt;
  // What is left is plain ASCII, which the standard reader takes without a locale and at little cost.
  QVarLengthArray<char, 32> ascii;
  for (const QChar c : text.sliced(text.startsWith('+') ? 1 : 0))
    ascii.append(static_cast<char>(c.unicode()));
  double value = 0;
  const auto [end, error] = std::from_chars(ascii.begin(), ascii.end(), value);
  return error == std::errc() && end == ascii.end() ? std::optional(value) : std::nullopt;
}

double RequireNumber(QStringView text) {
  if (const std::optional<double> number = ParseNumber(text)) return *number;
  throw TypeMismatch();
}

std::optional<double> ParseLeadingNumber(QStringView text) {
  return ParseNumber(NumberPrefix(text.trimmed()));
}

double LeadingNumber(QStringView text) { return ParseLeadingNumber(text).value_or(0); }

int LeadingWholeNumber(QStringView text) { return RoundHalfEven(std::trunc(LeadingNumber(text))); }

int RoundHalfEven(double value) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

}  // namespace selvanix
