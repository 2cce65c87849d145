/*
 * Deletes tests of one side and then puts right what the patient's tests share: the address rows,
 * the side's latest moment and the patient's own record. The tidying reads the tests that are
 * left, so the test rows must go first. No transaction is opened here; RecordEditor::Remove holds
 * one around the whole removal.
 */
#include "mirelton/patients/record_removal.h"

#include <algorithm>

#include "mirelton/core/schema.h"
#include "mirelton/core/test_table.h"
#include "mirelton/patients/address_history.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {
namespace {

QStringList TestTablesOf(Side side) { return TablesOf(side).results + QStringList{TablesOf(side).details}; }

void DeleteRows(Database& database, const QStringList& tables, const QString& patNo) {
  // A placeholder can stand for a value but not for a table name, so only the number is bound.
  for (const QString& table : tables) database.Execute("DELETE FROM " + table + " WHERE PatNo = ?", patNo);
}

// Also those that have lost their details: they are no one's to delete but the user's.
QList<TestKey> TestsOfBothSides(Database& database, const QString& patNo) {
  return ReadListedTests(database, Side::Audiometry, patNo) + ReadListedTests(database, Side::Vision, patNo);
}

void RemoveAddressIfUnused(Database& database, const TestKey& removed) {
  const AddressHistory history = ReadAddressHistory(database, removed.patNo);
  const AddressRow* address = AddressInEffect(history, removed.moment);
  // Compares pointers into the one history, so two rows with the same lines still count as
  // different addresses.
  const auto showsIt = [&](const TestKey& test) { return AddressInEffect(history, test.moment) == address; };
  // Both sides are asked, since a test of the other side may still show this address.
  if (address && std::ranges::none_of(TestsOfBothSides(database, removed.patNo), showsIt)) {
    DeleteAddress(database, *address);
  }
}

void RelinkOrRemovePatient(Database& database, Side side, const QString& patNo) {
  const QList<TestKey> listed = ReadListedTests(database, side, patNo);
  // The patient goes only when neither side lists a test.
  if (listed.isEmpty() && ReadListedTests(database, OtherSide(side), patNo).isEmpty()) {
    QStringList tables = TableNames();
    std::ranges::reverse(tables);
    DeleteRows(database, tables, patNo);
    return;
  }
  Patient patient = ReadPatient(database, patNo);
  // Relies on the latest test being listed first. With none left, value(0) gives an empty moment,
  // which CheckPatNoInUse reads as no test on this side.
  patient.*TablesOf(side).latest = listed.value(0).moment;
  UpdatePatient(database, patient);
}

// Once the rows of the removed test are gone.
void TidyAfter(Database& database, Side side, const TestKey& removed) {
  RemoveAddressIfUnused(database, removed);
  RelinkOrRemovePatient(database, side, removed.patNo);
}

}  // namespace

void RemoveTest(Database& database, Side side, const TestKey& key) {
  for (const QString& table : TestTablesOf(side)) TestTable(table, {"PatNo"}).Delete(database, key);
  TidyAfter(database, side, key);
}

void RemoveTestsAt(Database& database, Side side, const TestKey& key) {
  // The twin in the key is dropped, as every row of the moment is to go.
  const TestKey first{key.patNo, key.moment, 0};
  for (const QString& table : TestTablesOf(side)) {
    // Once the first row is deleted the next takes its place, so three rows take three passes.
    // Each table runs until it is empty, whatever the others held.
    const TestTable rows(table, {"PatNo"});
    while (rows.Select(database, first).Next()) rows.Delete(database, first);
  }
  TidyAfter(database, side, first);
}

void RemoveAllTests(Database& database, Side side, const QString& patNo) {
  DeleteRows(database, TestTablesOf(side), patNo);
  RelinkOrRemovePatient(database, side, patNo);
}

}  // namespace selvanix::mirelton
