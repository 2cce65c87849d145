#pragma once

#include <QMap>
#include <QString>

namespace selvanix::mirelton {

// A line of a Mirelton 3.1 file: a woman's test at 10:30, with the thresholds of an older one.
inline QString OldLine(
    const QString& patNo, const QString& surname, const QString& date = "01/06/2005",
    const QString& thresholds = "1,2,3,4,5,6,7,8,11,12,13,14,15,16,17,18,21,,,,,,,,,,,,,,,38") {
  return QString(
             "%1,%2,Alex,01/01/1960,f,Works,Dept,Job,,%3,10:30,01/06/2003,Bekesy,,Nurse,77,A,B,C,D,E,F,%4")
      .arg(patNo, surname, date, thresholds);
}

// A record of a Harnock file, by the numbers of its fields, over one that is in order.
inline QString HarnockLine(const QMap<int, QString>& changes) {
  QMap<int, QString> fields{{2, "H1"}, {3, "12/03/2010"}, {4, "Ash Mary Jo"}, {6, "45.9"}, {40, "8:05"}};
  fields.insert(changes);
  QString line;
  for (int number = 1; number <= 76; ++number) line += fields.value(number) + ',';
  return line;
}

}  // namespace selvanix::mirelton
