#pragma once

#include <QWidget>

#include "mirelton/vision/test_run.h"

namespace selvanix::mirelton {

// The inputs for the steps of one kind. They record through the run, and show what it holds whenever it is
// at such a step.
QWidget* MakeAnswerPanel(StepKind kind, TestRun& run, VisionEditor& editor);

}  // namespace selvanix::mirelton
