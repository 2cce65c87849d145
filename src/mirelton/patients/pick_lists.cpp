/*
 * Sorts tagged lines into one list per field on construction; lookups then read those lists,
 * except where a fixed list stands in.
 */
#include "mirelton/patients/pick_lists.h"

#include "mirelton/core/string_table.h"

namespace selvanix::mirelton {

PickLists::PickLists(const QStringList& lines) {
  // Lines ahead of the first tag count as Status items.
  QStringList* section = &items_[Field::Status];
  for (const QString& line : lines) {
    if (QStringList* tagged = SectionOf(line)) {
      section = tagged;
    } else if (!line.isEmpty()) {
      section->append(line);
    }
  }
}

QStringList PickLists::Items(Side side, Field field) const {
  // Items under "[vin" fill the same field, but reach only the other side.
  if (side == Side::Audiometry && field == Field::TestType) {
    return {strings::kTypeManual, strings::kTypeBekesy, strings::kTypeComputer, strings::kTypeNoTest,
            strings::kTypeMixed};
  }
  return items_[field];
}

// Only the first four characters of a tag count. The last two are the vision tester's.
QStringList* PickLists::SectionOf(const QString& line) {
  // Tags that share a field, such as "[dep" and "[uni", add to one list in line order.
  static constexpr std::pair<const char*, Field> kTags[] = {
      {"[sta", Field::Status},       {"[lea", Field::LeavingReason},
      {"[loc", Field::Location},     {"[com", Field::Company},
      {"[exa", Field::Examiner},     {"[dep", Field::DeptUnit},
      {"[uni", Field::DeptUnit},     {"[pos", Field::PositionRank},
      {"[ran", Field::PositionRank}, {"[f1]", Field::F1},
      {"[f2]", Field::F2},           {"[f3]", Field::F3},
      {"[vse", Field::SerialNo},     {"[vin", Field::TestType},
  };
  // " [Company]" becomes "[com", so indentation and letter case don't matter.
  const QString start = line.trimmed().left(4).toLower();
  for (const auto& [tag, field] : kTags) {
    if (start == tag) return &items_[field];
  }
  // Null tells the constructor that the line is an item, not a tag.
  return start == "[pri" ? &reportLines_ : nullptr;
}

}  // namespace selvanix::mirelton
