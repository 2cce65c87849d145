#pragma once

#include <QList>

#include "mirelton/core/database.h"
#include "mirelton/core/rows.h"

namespace selvanix::mirelton {

// A patient's addresses, newest first. Both sides share them.
using AddressHistory = QList<AddressRow>;

// The newest row dated at or before the test, else the oldest; null for an empty history.
const AddressRow* AddressInEffect(const AddressHistory& history, Moment test);

// Everything below throws Error when it fails.
AddressHistory ReadAddressHistory(Database& database, const QString& patNo);

// The lines in effect at a test; empty for a patient without an address.
Address ReadAddress(Database& database, const TestKey& test);

void InsertAddress(Database& database, const TestKey& since, const Address& lines);
void UpdateAddress(Database& database, const AddressRow& row);
void DeleteAddress(Database& database, const AddressRow& row);

}  // namespace selvanix::mirelton
