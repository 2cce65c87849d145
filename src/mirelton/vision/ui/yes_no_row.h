#pragma once

#include <QWidget>

#include "mirelton/vision/vision_editor.h"

namespace selvanix::mirelton {

// The options "Yes" and "No" for one of the editor's results. A new test starts with neither, which is
// stored as no.
QWidget* MakeYesNoRow(const QString& name, VisionEditor& editor, bool VisionResults::*answer);

}  // namespace selvanix::mirelton
