#pragma once

#include <optional>

#include <QList>

#include "mirelton/patients/details_entry.h"
#include "mirelton/patients/side.h"

namespace selvanix::mirelton {

// One of the columns with which every line of a register file begins. The side's results follow them.
struct DetailsColumn {
  const char* heading;
  std::optional<Field> field;  // nothing for the sex, which has no box of text
};

// From "Pat No" to "Address6". The vision file has no category and no calibration date.
const QList<DetailsColumn>& DetailsColumns(Side side);

}  // namespace selvanix::mirelton
