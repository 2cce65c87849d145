#pragma once

#include <QWidget>

#include "mirelton/core/activity.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

// For a control of a modeless window: disabled while a record is being edited or a job runs.
inline void EnableWhileIdle(QWidget* control, const Activity& activity) {
  const auto follow = [control, &activity] { control->setEnabled(activity.IsIdle()); };
  QObject::connect(&activity, &Activity::Changed, control, follow);
  follow();
}

// The row of MakeDialogButtons() for such a window: it can be rejected at any time, but accepted only while
// the program is idle.
inline QDialogButtonBox* MakeIdleOnlyButtons(QDialog* dialog, const ButtonText& accept,
                                             const ButtonText& reject, const Activity& activity) {
  QDialogButtonBox* buttons = MakeDialogButtons(dialog, accept, reject);
  EnableWhileIdle(buttons->findChild<QWidget*>(accept.name), activity);
  return buttons;
}

}  // namespace selvanix::mirelton
