#pragma once

#include "fendra/run.h"

namespace selvanix::fendra {

// A whole run. The COM port is the command line's, or else the one in selvanix.INI, and is kept there for the
// next run.
void RunLauncher(const Run& run, const Folder& windowsFolder);

}  // namespace selvanix::fendra
