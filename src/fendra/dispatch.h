#pragma once

#include "fendra/run.h"

namespace selvanix::fendra {

// Fendra's one job: finds the instrument on USB or on the COM port, does with it what the mode letter asks,
// reports the outcome, and leaves the link closed.
void IdentifyAndDispatch(const Run& run, int comPort);

}  // namespace selvanix::fendra
