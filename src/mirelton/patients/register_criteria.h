#pragma once

#include <array>
#include <optional>

#include "mirelton/patients/register.h"

// What the find, sort and filter dialogs ask of a register. Fields come from fixed tables, and whatever
// was typed is bound as a value. Letter case never matters.
namespace selvanix::mirelton {

struct ColumnChoice {
  Text caption;
  Column column;
};

inline constexpr std::array<ColumnChoice, 7> kSearchColumns{{
    {strings::kSearchPatNo, Column::PatNo},
    {strings::kSearchSurname, Column::Surname},
    {strings::kSearchForenames, Column::Forenames},
    {strings::kSearchPosition, Column::PositionRank},
    {strings::kSearchDepartment, Column::DeptUnit},
    {strings::kSearchCompany, Column::Company},
    {strings::kSearchTestDate, Column::LastTest},
}};

inline constexpr std::array<ColumnChoice, 6> kSortKeys{{
    {strings::kSortPatNo, Column::PatNo},
    {strings::kSortSurname, Column::Surname},
    {strings::kSortDateOfBirth, Column::DateOfBirth},
    {strings::kSortDateOfTest, Column::LastTest},
    {strings::kSortPreviousTest, Column::PreviousTest},
    {strings::kSortCategory, Column::Categorisation},
}};

// The whole of a text column matches, with "*" and "?" as the only wildcards. Throws Error when a date
// column is searched for something that is no date.
Condition SearchCondition(Column column, const QString& text);

// Every test that the query's filter lets through, in ascending order of the key.
RegisterQuery SortedQuery(RegisterQuery query, const ColumnChoice& key);

// The boxes of the filter dialog, in the order of their numbers.
enum class Criterion {
  PatNo,
  Surname,
  Forenames,
  PositionRank,
  DeptUnit,
  Company,
  Location,
  Examiner,
  LeavingReason,
  Status,
  Sex,
  TestedFrom,
  TestedUpTo,
  BornFrom,
  BornUpTo,
  PreviousFrom,
  PreviousUpTo,
  JoinedFrom,
  JoinedUpTo,
  LeftFrom,
  LeftUpTo,
  RecallFrom,
  RecallUpTo,
  ServiceBelowYears,
  ServiceBelowMonths,
  ServiceAtLeastYears,
  ServiceAtLeastMonths,
  F1,
  F2,
  F3,
};
inline constexpr std::size_t kCriterionCount = static_cast<std::size_t>(Criterion::F3) + 1;
inline constexpr auto kCriteria = EnumValues<Criterion, kCriterionCount>();

// As typed. An empty box asks for nothing.
using FilterCriteria = EnumArray<Criterion, QString, kCriterionCount>;

// The column whose text can be copied into a box. The boxes for the length of service have none.
std::optional<Column> SourceColumn(Criterion criterion);

// The tests that meet all the criteria, ordered by the last of them; with a recall date among them, only
// each patient's latest. The query is not filtered when no box is filled, and there is none when a date
// cannot be read. Throws Error for an absurd length of service.
std::optional<RegisterQuery> FilterQuery(const FilterCriteria& criteria);

}  // namespace selvanix::mirelton
