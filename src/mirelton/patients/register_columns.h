/*
 * Ties each register column to its SQL field, heading, kind and width. A Column value is the index
 * of its entry in kColumns; Register builds its SELECT lists from the table and reads the cells
 * back in the same order. The search, sort and filter code takes its fields and kinds from here
 * too.
 */
#pragma once

#include "mirelton/core/string_table.h"
#include "platform/enum_array.h"

namespace selvanix::mirelton {

// The columns of both registers.
enum class Column {
  PatNo,
  Surname,
  Forenames,
  LastTest,
  TimeOfTest,
  PreviousTest,
  DateOfBirth,
  Categorisation,
  PositionRank,
  DeptUnit,
  Company,
  Location,
  Sex,
  Examiner,
  RecallDate,
  Status,
  DateJoined,
  DateLeft,
  LeavingReason,
  LengthOfService,
  F1,
  F2,
  F3,
};
// Holds only while F3 is the last enumerator: F3 is 22, so there are 23 columns.
inline constexpr std::size_t kColumnCount = static_cast<std::size_t>(Column::F3) + 1;

struct ColumnInfo {
  enum class Kind { Text, Date, Time };

  // Pasted into SQL as it stands. Register replaces the exact texts test.DateofTest and
  // test.TimeofTest by the listed moment, so a different spelling here would escape that.
  const char* field;  // of `patient`, the row of PatDetails, or `test`, the side's details row
  Text heading;
  Kind kind = Kind::Text;
  int twips = 1800;
};

inline constexpr EnumArray<Column, ColumnInfo, kColumnCount> kColumns{{{
    {"patient.PatNo", strings::kColumnPatNo, ColumnInfo::Kind::Text, 1400},
    {"patient.Surname", strings::kColumnSurname, ColumnInfo::Kind::Text, 2000},
    {"patient.Forenames", strings::kColumnForenames, ColumnInfo::Kind::Text, 1500},
    {"test.DateofTest", strings::kColumnLastTest, ColumnInfo::Kind::Date, 1100},
    {"test.TimeofTest", strings::kColumnTimeOfTest, ColumnInfo::Kind::Time, 1100},
    {"test.PreviousTest", strings::kColumnPreviousTest, ColumnInfo::Kind::Date, 1200},
    {"patient.DOB", strings::kColumnDateOfBirth, ColumnInfo::Kind::Date, 1500},
    {"test.Categorisation", strings::kColumnCategorisation, ColumnInfo::Kind::Text, 2500},
    {"test.PositionRank", strings::kColumnPositionRank},
    {"test.DeptUnit", strings::kColumnDeptUnit},
    {"test.Company", strings::kColumnCompany},
    {"test.Location", strings::kColumnLocation},
    {"patient.Sex", strings::kColumnSex},
    {"test.Examiner", strings::kColumnExaminer},
    {"test.RecallDate", strings::kColumnRecallDate, ColumnInfo::Kind::Date, 1200},
    {"test.EmploymentStatus", strings::kColumnStatus},
    {"test.DateJoined", strings::kColumnDateJoined, ColumnInfo::Kind::Date, 1100},
    {"test.DateLeft", strings::kColumnDateLeft, ColumnInfo::Kind::Date, 1200},
    {"test.LeavingReason", strings::kColumnLeavingReason},
    {"test.ServiceLengthText", strings::kColumnLengthOfService},
    {"test.F1", {0, u"F1"}},
    {"test.F2", {0, u"F2"}},
    {"test.F3", {0, u"F3"}},
}}};

}  // namespace selvanix::mirelton
