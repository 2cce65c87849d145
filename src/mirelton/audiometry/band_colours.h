#pragma once

#include <QColor>
#include <QStringList>

#include "platform/enum_array.h"

namespace selvanix::mirelton {

// The degrees of hearing loss that a chart can shade. Normal hearing is always white.
enum class Band { Mild, Moderate, Severe, Profound };
inline constexpr auto kBands = EnumValues<Band, 4>();

using BandColours = EnumArray<Band, QColor, kBands.size()>;

inline constexpr BandColours kDefaultBandColours{
    {{QColor(255, 255, 185), QColor(255, 255, 115), QColor(255, 255, 65), QColor(255, 205, 45)}}};

inline constexpr auto kColourBandsFile = "colourbands.txt";

// Twelve lines known by their position: red, green and blue of each band, as "name=value" or the value
// alone. A missing line counts as 0. Throws Error for a value that is no number.
BandColours ParseColourBands(const QStringList& lines);

}  // namespace selvanix::mirelton
