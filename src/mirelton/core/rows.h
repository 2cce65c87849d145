#pragma once

#include <array>
#include <compare>

#include <QDateTime>
#include <QString>

// The rows that both sides of the program keep, as values. An invalid date or time stands for Null.
namespace selvanix::mirelton {

// A date and a time of day as stored, without a time zone. No moment at all is earlier than any.
struct Moment {
  QDate date;
  QTime time;

  bool IsValid() const { return date.isValid() && time.isValid(); }

  bool operator==(const Moment&) const = default;
  std::strong_ordering operator<=>(const Moment& other) const {
    if (date != other.date) return date.toJulianDay() <=> other.date.toJulianDay();
    return time.msecsSinceStartOfDay() <=> other.time.msecsSinceStartOfDay();
  }
};

// Names one test in every table that holds a part of it.
struct TestKey {
  QString patNo;
  Moment moment;
  int twin = 0;  // how many of the patient's tests of the same moment were stored before this one

  bool operator==(const TestKey&) const = default;
};

enum class Sex { NotSpecified, Male, Female };

// A row of PatDetails.
struct Patient {
  QString patNo;
  QString surname;
  QString forenames;
  QDate dateOfBirth;
  Sex sex = Sex::NotSpecified;
  Moment baselineLeft;
  Moment baselineRight;
  Moment latestAudiogram;
  Moment latestVisionTest;
};

using Address = std::array<QString, 6>;

// A row of AddressDetails: the address from the test at `since` onwards.
struct AddressRow {
  qint64 id = 0;
  Moment since;
  Address lines;
};

// The details that an audiogram and a vision test of the same day share.
struct Employment {
  QString positionRank;
  QString deptUnit;
  QString company;
  QString location;
  QString leavingReason;
  QString status;
  QDate dateJoined;
  QDate dateLeft;
  int serviceMonths = 0;
  QString serviceLengthText;

  bool operator==(const Employment&) const = default;
};

// A row of TestDetails or VisionDetails.
struct TestDetails {
  TestKey key;
  QString testType;
  QString serialNo;
  QString examiner;
  QString categorisation;
  QString notes;
  QDate previousTest;
  QDate calibrated;
  QDate recallDate;
  std::array<QString, 3> userFields;
  Employment employment;
};

}  // namespace selvanix::mirelton
