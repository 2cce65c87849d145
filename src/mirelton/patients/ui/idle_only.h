#pragma once

#include <QWidget>

#include "mirelton/core/activity.h"

namespace selvanix::mirelton {

// For a control of a modeless window: disabled while a record is being edited or a job runs.
inline void EnableWhileIdle(QWidget* control, const Activity& activity) {
  const auto follow = [control, &activity] { control->setEnabled(activity.IsIdle()); };
  QObject::connect(&activity, &Activity::Changed, control, follow);
  follow();
}

}  // namespace selvanix::mirelton
