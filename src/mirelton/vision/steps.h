#pragma once

#include "mirelton/vision/vision_results.h"

namespace selvanix::mirelton {

// What a step examines. Steps of one kind use the same slides and the same page.
enum class StepKind { Binocular, Acuity, Depth, Colour, VerticalPhoria, LateralPhoria, Peripheral };
inline constexpr auto kStepKinds = EnumValues<StepKind, 7>();

struct VisionTestStep {
  StepKind kind;
  Distance distance = Distance::Far;  // of no meaning for the peripheral field

  // Such a step is answered with Pass and Fail.
  constexpr bool HasLadder() const { return kind == StepKind::Acuity || kind == StepKind::Depth; }
};

// In the order in which they are taken.
inline constexpr std::array<VisionTestStep, 12> kSteps{{
    {StepKind::Binocular, Distance::Far},
    {StepKind::Acuity, Distance::Far},
    {StepKind::Depth, Distance::Far},
    {StepKind::Colour, Distance::Far},
    {StepKind::VerticalPhoria, Distance::Far},
    {StepKind::LateralPhoria, Distance::Far},
    {StepKind::Binocular, Distance::Near},
    {StepKind::Acuity, Distance::Near},
    {StepKind::VerticalPhoria, Distance::Near},
    {StepKind::LateralPhoria, Distance::Near},
    {StepKind::Acuity, Distance::Intermediate},
    {StepKind::Peripheral},
}};

}  // namespace selvanix::mirelton
