#pragma once

#include "mirelton/patients/ui/details_panel.h"
#include "mirelton/vision/vision_editor.h"

namespace selvanix::mirelton {

// The questions about glasses on the Details page. They follow the editor, and write into it.
QList<DetailsPanel::ExtraRow> MakeGlassesRows(VisionEditor& editor, Prompts& prompts);

}  // namespace selvanix::mirelton
