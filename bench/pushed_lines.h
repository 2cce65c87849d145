#pragma once

namespace selvanix::mirelton {

// What a line that a series S5 instrument pushes costs as it arrives, early in a transfer and late in one.
void AddPushedLines();

}  // namespace selvanix::mirelton
