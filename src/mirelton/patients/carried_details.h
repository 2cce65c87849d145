#pragma once

#include <optional>

#include "mirelton/core/database.h"
#include "mirelton/patients/address_history.h"
#include "mirelton/patients/details_entry.h"
#include "mirelton/patients/side.h"

// How a patient's details pass from one test to the next and between the two sides.
namespace selvanix::mirelton {

// The test at which the user was looking when asking for a new one. It may be of either side.
struct ShownTest {
  Side side;
  TestKey key;
};

// What a new test of `side` starts from: the patient, the latest address, and the employment of the shown
// test, unless the side that is not shown has a newer one. A job shows no test: it starts from the side's
// latest, and from the other side's only when there is none.
DetailsEntry DetailsForNewTest(Database& database, Side side, const Patient& patient,
                               const std::optional<ShownTest>& shown);

// Makes `lines` the address at a new test without changing it for any later one, so that tests can be
// imported in any order. The history is not empty.
void InsertStatedAddress(Database& database, const AddressHistory& history, const TestKey& test,
                         const Address& lines);

// Gives the other side's last test of the same day the employment of one just saved, unless that test cannot
// be told apart from another of its moment, and dates the address saved with it back to that test's moment,
// whether it can or not, for that moves the patient's address row and writes nothing of the test. `entry` is
// the Details page that was saved, whose date boxes give the dates as the user left them.
void UpdateSameDayDetails(Database& database, Side side, const TestDetails& saved, const DetailsEntry& entry);

}  // namespace selvanix::mirelton
