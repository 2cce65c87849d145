#pragma once

#include "mirelton/vision/steps.h"

// What the Vision Test page says at each step.
namespace selvanix::mirelton {

struct NamedText {
  const char* name;
  const char* text;
};

struct StepTexts {
  const char* pictureName;
  NamedText question;  // to put to the patient
  NamedText tip;       // on judging the answer
};

const StepTexts& TextsOf(StepKind kind);

QString DistanceCaption(const VisionTestStep& step);
QString SlideTitle(StepKind kind, Eye eye);

}  // namespace selvanix::mirelton
