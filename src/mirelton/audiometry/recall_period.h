#pragma once

#include <optional>

#include <QString>

#include "mirelton/core/services.h"

namespace selvanix::mirelton {

// The months in a period such as "18", "6 months" or "2 years", or in a French locale also "2 ans".
// Nothing for a period of zero, and for any text that would have to be guessed at.
std::optional<int> ParseRecallPeriod(const QString& text, const User& user);

}  // namespace selvanix::mirelton
