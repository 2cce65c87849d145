/*
 * Writes dates and times in a fixed layout and reads them back, without a locale. Both parsers
 * split the text with SplitDigits() and check the number of groups. The QDate and QTime
 * constructors then turn impossible values, such as day 31 of month 2, into invalid ones.
 */
#include "platform/dates.h"

#include <cstdio>

#include <QVarLengthArray>

namespace selvanix {
namespace {

struct DigitGroup {
  int value = 0;
  int digits = 0;
};
using DigitGroups = QVarLengthArray<DigitGroup, 3>;

// Groups of one to four digits between separators; none when the text is anything else.
DigitGroups SplitDigits(QStringView text, QStringView separators) {
  // One group is always open, so empty text or a trailing separator leaves it without digits and
  // the last line rejects the text.
  DigitGroups groups{DigitGroup()};
  for (const QChar c : text.trimmed()) {
    DigitGroup& group = groups.last();
    if (c >= '0' && c <= '9' && group.digits < 4) {
      group.value = group.value * 10 + c.digitValue();
      ++group.digits;
    } else if (separators.contains(c) && group.digits > 0) {
      groups.append(DigitGroup());
    } else {
      return {};
    }
  }
  return groups.last().digits > 0 ? groups : DigitGroups();
}

// QDate::toString() parses its format anew on every call, which an export would spend its time on.
QString Print(const char* format, int first, int second, int third) {
  // Three ints of at most 11 characters, two separators and the final zero take 36 bytes, so
  // nothing is cut.
  char text[40];
  return QString::fromLatin1(text, std::snprintf(text, sizeof text, format, first, second, third));
}

}  // namespace

QString FormatDate(QDate date) {
  return date.isValid() ? Print("%02d/%02d/%04d", date.day(), date.month(), date.year()) : QString();
}

QString FormatTime(QTime time) {
  return time.isValid() ? Print("%02d:%02d:%02d", time.hour(), time.minute(), time.second()) : QString();
}

QString FormatDateTime(QDate date, QTime time) {
  // Trimming removes the blank left over when either part is invalid.
  return (FormatDate(date) + ' ' + FormatTime(time)).trimmed();
}

QString FormatDateTime(const QDateTime& moment) { return FormatDateTime(moment.date(), moment.time()); }

QDate ParseDate(QStringView text) {
  const DigitGroups groups = SplitDigits(text, u"/.-");
  if (groups.size() != 3) return {};
  int year = groups[2].value;
  // "29" becomes 2029 and "30" becomes 1930. A year of three digits is not completed and fails the
  // check below.
  if (groups[2].digits <= 2) year += year < 30 ? 2000 : 1900;
  return year < 1000 ? QDate() : QDate(year, groups[1].value, groups[0].value);
}

QTime ParseTime(QStringView text) {
  const DigitGroups groups = SplitDigits(text, u":");
  if (groups.size() != 2 && groups.size() != 3) return {};
  return {groups[0].value, groups[1].value, groups.size() == 3 ? groups[2].value : 0};
}

}  // namespace selvanix
