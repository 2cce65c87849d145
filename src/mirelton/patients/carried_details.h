#pragma once

#include <optional>

#include "mirelton/core/database.h"
#include "mirelton/patients/details_entry.h"
#include "mirelton/patients/side.h"

// How a patient's details pass from one test to the next and between the two sides.
namespace selvanix::mirelton {

// What a new test starts from: the patient, the latest address, and the employment of `reference`, the
// side's test that is shown, unless the other side's latest test is newer.
DetailsEntry DetailsForNewTest(Database& database, Side side, const Patient& patient,
                               const std::optional<TestKey>& reference);

// Gives the other side's last test of the same day the employment, and the address, of one just saved.
void UpdateSameDayDetails(Database& database, Side side, const TestDetails& saved);

}  // namespace selvanix::mirelton
