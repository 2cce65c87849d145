/*
 * Counts service in calendar months and words the count as years and months.
 */
#include "mirelton/patients/service_length.h"

#include "mirelton/core/string_table.h"

namespace selvanix::mirelton {
namespace {

// A space follows 0 and 1 only, so 14 months give "1 " before the year word but "2" before the
// months.
QString Count(int number) { return QString::number(number) + (number < 2 ? " " : ""); }

}  // namespace

int ServiceMonths(QDate joined, QDate left, QDate today) {
  if (!joined.isValid()) return 0;
  const QDate end = left.isValid() ? left : today;
  // March 2020 to February 2022 gives 2 * 12 + 2 - 3 = 23.
  return (end.year() - joined.year()) * 12 + end.month() - joined.month();
}

QString ServiceLengthText(int months) {
  if (months < 0) return {};
  if (months == 0) return QStringLiteral("n/a");
  const int years = months / 12;
  return Count(years) + (years == 1 ? strings::kYear : strings::kYears) + Count(months % 12) +
         strings::kMonths;
}

}  // namespace selvanix::mirelton
