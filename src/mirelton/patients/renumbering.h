#pragma once

#include "mirelton/core/database.h"

namespace selvanix::mirelton {

// Gives every row of a patient, in all tables, the new number, in one transaction. False when that number
// is in use, as the old one is. Throws Error when the old number is not stored or the change fails.
[[nodiscard]] bool ChangePatientNo(Database& database, const QString& oldPatNo, const QString& newPatNo);

}  // namespace selvanix::mirelton
