#pragma once

#include <optional>

#include "mirelton/core/rows.h"
#include "platform/enum_array.h"

namespace selvanix::mirelton {

// The boxes of the Details page.
enum class Field {
  PatNo,
  Surname,
  Forenames,
  DateOfBirth,
  BaselineLeft,
  BaselineRight,

  Address1,
  Address2,
  Address3,
  Address4,
  Address5,
  Address6,

  PositionRank,
  DeptUnit,
  Company,
  Location,
  LeavingReason,
  Status,
  DateJoined,
  DateLeft,
  ServiceLength,

  TestType,
  TestDate,
  TestTime,
  PreviousTest,
  Examiner,
  SerialNo,
  Calibrated,
  RecallDate,
  F1,
  F2,
  F3,
  Categorisation,
  Notes,
};
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Notes) + 1;

// The most characters that are stored of a field; -1 for no limit.
int FieldSize(Field field);

// What the Details page holds, as typed. Dates and times are text too, and empty for an untouched box.
struct DetailsEntry {
  EnumArray<Field, QString, kFieldCount> texts;
  Sex sex = Sex::NotSpecified;

  // A length of service that a file states, stored in place of the one that the dates give.
  std::optional<int> statedServiceMonths;

  // A file gives the address as it was at the test, which need not be the patient's latest.
  bool statesAddress = false;

  QString& operator[](Field field) { return texts[field]; }
  const QString& operator[](Field field) const { return texts[field]; }

  // The text cut to its field.
  QString Cut(Field field) const;

  // The same, with "-" for an empty box: what Save stores.
  QString Stored(Field field) const;

  // The text that either of the two gives for each address line.
  Address AddressLines(QString (DetailsEntry::*text)(Field) const) const;

  void SetPatient(const Patient& patient);
  void SetAddress(const Address& address);
  void SetEmployment(const Employment& employment);
  void SetTest(const TestDetails& details);
};

// A baseline box shows the date and time of a test, or these words.
inline constexpr auto kFirstAudiogram = "First Audiogram";
QString BaselineText(Moment baseline);
Moment ParseBaseline(const QString& text);

}  // namespace selvanix::mirelton
