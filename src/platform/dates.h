#pragma once

#include <QDateTime>
#include <QString>

// Dates and times as users and files see them, whatever the locale. An invalid QDate or QTime stands for
// "none" and is written as the empty text.
namespace selvanix {

QString FormatDate(QDate date);                  // dd/mm/yyyy
QString FormatTime(QTime time);                  // hh:mm:ss, 24 hours
QString FormatDateTime(QDate date, QTime time);  // both, with a blank between
QString FormatDateTime(const QDateTime& moment);

// Day, month and year separated by "/", "." or "-", padded or not. A year of one or two digits lies in
// 1930 to 2029. Anything else gives an invalid date.
QDate ParseDate(QStringView text);

// Hours, minutes and optionally seconds separated by ":", padded or not. Anything else gives an invalid
// time.
QTime ParseTime(QStringView text);

}  // namespace selvanix
