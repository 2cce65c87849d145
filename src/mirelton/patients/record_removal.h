#pragma once

#include "mirelton/core/database.h"
#include "mirelton/patients/side.h"

// Steps of a record editor's transaction. A patient who is left without a test on either side goes too,
// with the address history. Both throw Error when they fail.
namespace selvanix::mirelton {

// The test's address goes with it when no other test shows that address.
void RemoveTest(Database& database, Side side, const TestKey& key);

// The same for every test at the key's moment, with every row that each table holds there: the way to be rid
// of tests that cannot be told apart.
void RemoveTestsAt(Database& database, Side side, const TestKey& key);

void RemoveAllTests(Database& database, Side side, const QString& patNo);

}  // namespace selvanix::mirelton
