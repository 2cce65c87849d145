#pragma once

#include <QList>
#include <QString>

#include "mirelton/vision/vision_results.h"

// What the record form says, apart from where it says it: the whole scale of each test, with the patient's
// result marked.
namespace selvanix::mirelton {

struct FormCell {
  QString text;
  bool marked = false;
  int span = 1;  // its share of the row
};

struct FormRow {
  enum class Kind { Scale, Captions };

  QString testNo;
  QString title;
  QList<FormCell> cells;
  Kind kind = Kind::Scale;
};

struct FormBlock {
  QString name;
  QList<FormRow> rows;
};

// Far, near, intermediate and peripheral, the last ending with the referral.
QList<FormBlock> VisionFormBlocks(const VisionResults& results);

}  // namespace selvanix::mirelton
