/*
 * Matches a text against the words for months and years and gives the period in months.
 */
#include "mirelton/audiometry/recall_period.h"

#include <QRegularExpression>

namespace selvanix::mirelton {
namespace {

struct Unit {
  const char* words;
  int months;
  bool french;
};

// The first list opens with an empty word, so a bare "18" is 18 months.
constexpr Unit kUnits[] = {
    {"|m|mos?|mn?ths?|mons?|months?", 1, false},
    {"y|yrs?|years?", 12, false},
    {"mois", 1, true},
    {"a|ans?|ann[eé]es?", 12, true},
};

}  // namespace

std::optional<int> ParseRecallPeriod(const QString& text, const User& user) {
  for (const Unit& unit : kUnits) {
    if (unit.french && !user.HasFrenchLocale()) continue;
    // "02 Yrs." gives 2 * 12 = 24. Leading zeros are skipped, and the number itself must start
    // with 1 to 9, so "0" does not match.
    const QRegularExpression period(QString(R"(^0*([1-9][0-9]{0,2}) ?(?:%1)\.?$)").arg(unit.words));
    if (const auto match = period.match(text.simplified().toLower()); match.hasMatch()) {
      return match.captured(1).toInt() * unit.months;
    }
  }
  return std::nullopt;
}

}  // namespace selvanix::mirelton
