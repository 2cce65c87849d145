#pragma once

namespace selvanix::kx470 {

// The code that an instrument expects in answer to its serial number before it lets the PC take control.
// It is never 0, and below 64000 so that it can be sent as two digits of base 250.
//
// The simulated audiometer accepts this derivation. A physical instrument wants its maker's, which
// belongs here and nowhere else.
constexpr int DeriveSessionCode(int instrumentSerial) { return (instrumentSerial * 7919 + 4701) % 63999 + 1; }

}  // namespace selvanix::kx470
