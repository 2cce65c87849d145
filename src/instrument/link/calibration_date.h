#pragma once

#include <QString>

namespace selvanix::instrument {

// The date that an audiometer packs into two bytes of its replies.
struct CalibrationDate {
  explicit CalibrationDate(int word)
      : day(word >> 11), month((word >> 7 & 0xF) + 1), year((word & 0x3F) + 2000) {}

  bool IsValid() const { return day != 0 && month <= 12; }
  QString Text() const { return QString("%1/%2/%3").arg(day).arg(month).arg(year); }

  int day;
  int month;
  int year;
};

}  // namespace selvanix::instrument
