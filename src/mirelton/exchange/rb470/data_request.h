/*
 * Lists the ways to select tests on the instrument, each with its caption, its command keyword and
 * the record field it concerns, if any. A DataRequest carries the choice to RequestCommand, which
 * takes the keyword from the table.
 */
#pragma once

#include <optional>

#include <QString>

#include "mirelton/core/string_table.h"
#include "mirelton/exchange/rb470/rb470_record.h"
#include "platform/enum_array.h"

namespace selvanix::mirelton {

// Which of its tests an instrument of series S3 is asked for.
enum class Rb470Selection { None, PatNo, Surname, Forenames, Position, Department, Company, Before, After };
// Counts up to After, so a new enumerator has to stand before it.
inline constexpr std::size_t kRb470SelectionCount = static_cast<std::size_t>(Rb470Selection::After) + 1;

struct Rb470SelectionInfo {
  Text caption;
  const char* keyword;
  std::optional<Rb470Field> field;  // that the filter text is compared with
};

// One row for each enumerator, in the same order.
inline constexpr EnumArray<Rb470Selection, Rb470SelectionInfo, kRb470SelectionCount> kRb470Selections{{{
    {strings::kRequestNone, ""},
    {strings::kSearchPatNo, "PATNUM", Rb470Field::PatNo},
    {strings::kSearchSurname, "SURNAME", Rb470Field::Surname},
    {strings::kSearchForenames, "FORENAME", Rb470Field::Forename},
    {strings::kSearchPosition, "POSN", Rb470Field::Position},
    {strings::kSearchDepartment, "DEPT", Rb470Field::Department},
    {strings::kSearchCompany, "COMPANY", Rb470Field::Company},
    {strings::kRequestBefore, "BEFORE", Rb470Field::TestDate},
    {strings::kRequestAfter, "AFTER", Rb470Field::TestDate},
}}};

// An unset selection differs from None, which adds an empty keyword and value to the command.
struct DataRequest {
  std::optional<Rb470Selection> selection;
  QString filterText;
};

// Without its line end.
QString RequestCommand(const DataRequest& request);

}  // namespace selvanix::mirelton
