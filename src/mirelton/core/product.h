/*
 * Holds the program's title, version included, as one compile-time constant.
 */
#pragma once

namespace selvanix::mirelton {

inline constexpr auto kProductTitle = "Mirelton 5.5";

}  // namespace selvanix::mirelton
