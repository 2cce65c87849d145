#pragma once

#include <QStringList>

#include "mirelton/core/rows.h"

namespace selvanix::mirelton {

// The two kinds of test. They share patients and addresses, and each has its own window and register.
enum class Side { Audiometry, Vision };

constexpr Side OtherSide(Side side) { return side == Side::Audiometry ? Side::Vision : Side::Audiometry; }

// Where a side keeps its tests.
struct SideTables {
  QString details;
  QStringList results;

  // The fields of PatDetails that name the patient's latest test.
  QString latestDate;
  QString latestTime;
  Moment Patient::*latest;
};

const SideTables& TablesOf(Side side);

}  // namespace selvanix::mirelton
