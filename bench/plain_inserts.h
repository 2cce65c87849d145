#pragma once

#include <chrono>

#include <QString>

namespace selvanix::mirelton {

// The yardstick for the long jobs. Puts every row of one closed database into another, empty one with
// nothing but the engine's prepared statements, in one transaction, and tells how long the writing took.
std::chrono::duration<double> TimePlainInserts(const QString& source, const QString& target);

}  // namespace selvanix::mirelton
