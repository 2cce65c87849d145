/*
 * Turns phoria codes into note texts, and seen lamps into degrees.
 */
#include "mirelton/vision/slides.h"

#include <algorithm>

namespace selvanix::mirelton {

QString PhoriaText(int position) {
  // Rounds down: code 4 gives 2, hence "2-3"; code 5 gives 3.
  const int note = (position + 1) / 2;
  return position % 2 == 1 ? QString::number(note) : QString("%1-%2").arg(note).arg(note + 1);
}

int PeripheralExtent(const Lamps& seen) {
  const auto angle = [&](Lamp lamp) { return seen[lamp] ? kLampDegrees[lamp] : 0; };
  return std::max({angle(Lamp::Temporal85), angle(Lamp::Temporal70), angle(Lamp::Temporal55)}) +
         angle(Lamp::Nasal45);
}

}  // namespace selvanix::mirelton
