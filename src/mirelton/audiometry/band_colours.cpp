/*
 * Turns the lines of the colour file into band colours, reading three components for each band in
 * turn.
 */
#include "mirelton/audiometry/band_colours.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"
#include "platform/numbers.h"

namespace selvanix::mirelton {
namespace {

int ParseComponent(const QStringList& lines, qsizetype index) {
  if (index >= lines.size()) return 0;
  const QString& line = lines[index];
  // Without a "=" indexOf() gives -1, so the text is taken from position 0, the whole line.
  const std::optional<double> value = ParseNumber(line.mid(line.indexOf('=') + 1));
  if (!value || !std::in_range<qint16>(RoundHalfEven(*value))) {
    throw Error(ErrorNumber::TypeMismatch,
                QString("Line %1 of %2 holds no colour value").arg(index + 1).arg(kColourBandsFile));
  }
  // 300 becomes 255 and -5 becomes 0, but 40000 has already been refused above.
  return std::clamp(RoundHalfEven(*value), 0, 255);
}

}  // namespace

BandColours ParseColourBands(const QStringList& lines) {
  BandColours colours;
  qsizetype index = 0;
  for (QColor& colour : colours) {
    // Separate statements fix the order in which `index` advances, which arguments of one call
    // would not.
    const int red = ParseComponent(lines, index++);
    const int green = ParseComponent(lines, index++);
    const int blue = ParseComponent(lines, index++);
    colour = QColor(red, green, blue);
  }
  return colours;
}

}  // namespace selvanix::mirelton
