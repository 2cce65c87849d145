/*
 * Keeps a patient's addresses over time, each row valid from the moment of a certain test.
 * ReadAddressHistory() delivers the rows newest first, and AddressInEffect() needs that order to
 * find the right one. Existing rows are changed and deleted by their rowid.
 */
#include "mirelton/patients/address_history.h"

namespace selvanix::mirelton {

// Takes the newest row that is not later than the test. With rows from 2010, 2015 and 2020, a test
// in 2017 gets that of 2015, and a test in 2005 gets the oldest, that of 2010. The result points
// into the history, so it must not outlive it; an empty history gives null.
const AddressRow* AddressInEffect(const AddressHistory& history, Moment test) {
  for (const AddressRow& row : history) {
    if (row.since <= test) return &row;
  }
  return history.isEmpty() ? nullptr : &history.last();
}

AddressHistory ReadAddressHistory(Database& database, const QString& patNo) {
  // Of rows with the same moment, the one with the highest rowid comes first and so takes effect.
  Statement rows = database.Query(
      QStringLiteral(
          "SELECT rowid, DateofTest, TimeofTest, Address1, Address2, Address3, Address4, Address5, Address6"
          " FROM AddressDetails WHERE PatNo = ? ORDER BY DateofTest DESC, TimeofTest DESC, rowid DESC"),
      patNo);
  AddressHistory history;
  while (rows.Next()) {
    AddressRow& row = history.emplace_back();
    // The targets follow the order of the selected columns, with the lines filling the last six.
    rows.Read(row.id, row.since.date, row.since.time, row.lines);
  }
  return history;
}

Address ReadAddress(Database& database, const TestKey& test) {
  const AddressHistory history = ReadAddressHistory(database, test.patNo);
  const AddressRow* row = AddressInEffect(history, test.moment);
  return row ? row->lines : Address();
}

void InsertAddress(Database& database, const TestKey& since, const Address& lines) {
  // The address lines fill the last six of the nine placeholders.
  database.Execute(
      QStringLiteral("INSERT INTO AddressDetails (PatNo, DateofTest, TimeofTest, Address1, Address2,"
                     " Address3, Address4, Address5, Address6) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      since.patNo, since.moment.date, since.moment.time, lines);
}

void UpdateAddress(Database& database, const AddressRow& row) {
  // The patient number stays as it is; the row's id fills the last placeholder.
  database.Execute(
      "UPDATE AddressDetails SET DateofTest = ?, TimeofTest = ?, Address1 = ?, Address2 = ?, Address3 = ?,"
      " Address4 = ?, Address5 = ?, Address6 = ? WHERE rowid = ?",
      row.since.date, row.since.time, row.lines, row.id);
}

void DeleteAddress(Database& database, const AddressRow& row) {
  database.Execute("DELETE FROM AddressDetails WHERE rowid = ?", row.id);
}

}  // namespace selvanix::mirelton
