/*
 * Picks a device by fixed positions in its serial number, counted from 0: "SEL" at 2, the kind at
 * 5 and the unit at 6. The first serial number that qualifies wins, so for Unit2 the list xxSEL30,
 * xxSEL32 gives index 0, because an audiometer of unit 0 suits every selector.
 */
#include "instrument/link/unit_selection.h"

namespace selvanix::instrument {
namespace {

constexpr qsizetype kKindPosition = 5;
constexpr qsizetype kUnitPosition = 6;

char CharacterAt(const QByteArray& text, qsizetype position) {
  return position < text.size() ? text[position] : '\0';
}

bool Qualifies(const QByteArray& serialNumber, UnitSelector selector) {
  // Also turns away the empty entry of a device whose serial number could not be read.
  if (serialNumber.mid(2, 3) != "SEL") return false;
  const bool isAudiometer = CharacterAt(serialNumber, kKindPosition) <= '5';
  const int unit = CharacterAt(serialNumber, kUnitPosition) - '0';
  if (isAudiometer && unit == 0) return true;
  if (selector == UnitSelector::Audiometer) return isAudiometer;
  if (selector == UnitSelector::RecordInstrument) return !isAudiometer;
  // Only the units 1 to 3 get here, and their enum values are the digits compared. The kind plays
  // no part.
  return unit == static_cast<int>(selector);
}

}  // namespace

std::optional<int> SelectUnit(const QByteArrayList& serialNumbers, UnitSelector selector) {
  for (int index = 0; index < serialNumbers.size(); ++index) {
    if (Qualifies(serialNumbers[index], selector)) return index;
  }
  return std::nullopt;
}

// Kind 5 is both: an audiometer to the search above, which keeps its tests as records.
bool IsRecordTypeInstrument(const QByteArray& serialNumber) {
  return CharacterAt(serialNumber, kKindPosition) > '4';
}

}  // namespace selvanix::instrument
