/*
 * Turns threshold texts into whole numbers and back, and filters what is typed into a threshold
 * box. An empty optional is written as an empty text, so "not tested" survives the way back. The
 * two entry functions work in order: ThresholdOfEntry expects a text that AcceptThresholdEntry has
 * let through.
 */
#include "mirelton/audiometry/audiogram.h"

#include <algorithm>

#include <QRegularExpression>

#include "platform/numbers.h"

namespace selvanix::mirelton {

std::optional<int> ParseThreshold(const QString& text) {
  // Far beyond any hearing level, and small enough for sums of thresholds never to overflow.
  constexpr int kLimit = 1'000'000;
  const std::optional<double> level = ParseNumber(text);
  return level ? std::optional(std::clamp(RoundHalfEven(*level), -kLimit, kLimit)) : std::nullopt;
}

Audiogram ParseThresholds(const ThresholdTexts& texts) {
  Audiogram audiogram;
  for (const Ear ear : kEars) std::ranges::transform(texts[ear], audiogram[ear].begin(), ParseThreshold);
  return audiogram;
}

ThresholdTexts FormatThresholds(const Audiogram& audiogram) {
  ThresholdTexts texts;
  for (const Ear ear : kEars) {
    std::ranges::transform(audiogram[ear], texts[ear].begin(), [](std::optional<int> level) {
      return level ? QString::number(*level) : QString();
    });
  }
  return texts;
}

QString AcceptThresholdEntry(const QString& typed) {
  static const QRegularExpression kEntry(QRegularExpression::anchoredPattern("-[0-9]?|-10|[0-9]{1,3}"));
  // A text that does not fit as a whole is dropped, not shortened: "12a" gives nothing.
  if (!kEntry.match(typed).hasMatch()) return {};
  // The pattern lets "125" through, which is above 120 and becomes "12"; "120" stays as it is.
  return typed.toInt() > kHighestThreshold ? typed.left(2) : typed;
}

QString ThresholdOfEntry(const QString& accepted) {
  if (accepted.isEmpty() || accepted == u"-") return accepted;
  return QString::number(accepted.toInt());
}

}  // namespace selvanix::mirelton
