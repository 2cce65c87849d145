#include "mirelton/patients/carried_details.h"

#include <algorithm>

#include "mirelton/core/test_table.h"
#include "mirelton/patients/patient_store.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

// An address entered with the later test of a day is dated back to the earlier one.
void ShareAddress(Database& database, const TestKey& saved, Moment other) {
  const AddressHistory history = ReadAddressHistory(database, saved.patNo);
  const AddressRow* row = AddressInEffect(history, saved.moment);
  if (!row || row->since.date != other.date || row->since <= other) return;

  // It may not slip behind an address entered between the two, which would take its place.
  const AddressRow moved{row->id, other, row->lines};
  const auto takesOver = [&](const AddressRow& rival) {
    return rival.id != row->id && rival.since <= row->since &&
           std::pair(rival.since, rival.id) > std::pair(moved.since, moved.id);
  };
  if (std::ranges::none_of(history, takesOver)) UpdateAddress(database, moved);
}

// The fields that a test gives another of its day, in the order in which they are compared.
const TestTable& SharedEmployment(Side side) {
  static const QStringList kFields{"PositionRank",     "DeptUnit",          "Company",
                                   "Location",         "ServiceLengthText", "LeavingReason",
                                   "EmploymentStatus", "DateJoined",        "DateLeft"};
  static const TestTable kAudiometry(TablesOf(Side::Audiometry).details, kFields);
  static const TestTable kVision(TablesOf(Side::Vision).details, kFields);
  return side == Side::Audiometry ? kAudiometry : kVision;
}

// What of the saved employment differs from the other side's test, field by field: the fields and the values
// to write there. A text field that holds Null there is no difference, and keeps it; a date that its box
// holds is written over a Null, as over any other that differs.
std::pair<QStringList, QVariantList> EmploymentToShare(Database& database, Side side, const Employment& saved,
                                                       const DetailsEntry& entry, const TestKey& sameDay) {
  QStringList fields;
  QVariantList values;
  Statement row = SharedEmployment(OtherSide(side)).Select(database, sameDay);
  if (!row.Next()) return {};
  const auto store = [&](const char* field, const QVariant& value) {
    fields << field;
    values << value;
  };
  const auto shareText = [&](const char* field, const QString& text) {
    const auto stored = row.Read<std::optional<QString>>();
    if (stored && *stored != text) store(field, text);
  };
  // The date as its box shows it: an empty box empties the field, one that holds no date leaves it.
  const auto shareDate = [&](const char* field, Field box) {
    const auto stored = row.Read<QDate>();
    const QDate date = ParseDate(entry[box]);
    const bool differs = entry[box].isEmpty() ? stored.isValid() : date.isValid() && date != stored;
    if (differs) store(field, date);
    return differs ? date : stored;
  };

  shareText("PositionRank", saved.positionRank);
  shareText("DeptUnit", saved.deptUnit);
  shareText("Company", saved.company);
  shareText("Location", saved.location);
  // The months go with their text, and are never compared on their own.
  if (const auto text = row.Read<std::optional<QString>>(); text && *text != saved.serviceLengthText) {
    store("ServiceLengthText", saved.serviceLengthText);
    store("LengthofService", saved.serviceMonths);
  }
  shareText("LeavingReason", saved.leavingReason);
  shareText("EmploymentStatus", saved.status);
  shareDate("DateJoined", Field::DateJoined);
  const QDate left = shareDate("DateLeft", Field::DateLeft);
  // An audiogram's date left as it was stored reaches the vision test also where its box held no date.
  if (side == Side::Audiometry && left.isValid() && saved.dateLeft.isValid() && left != saved.dateLeft) {
    store("DateLeft", saved.dateLeft);
  }
  return {fields, values};
}

// Writes nothing else of the other side's row, and nothing at all when every field is the same.
void ShareEmployment(Database& database, Side side, const Employment& saved, const DetailsEntry& entry,
                     const TestKey& sameDay) {
  const auto [fields, values] = EmploymentToShare(database, side, saved, entry, sameDay);
  if (fields.isEmpty()) return;
  TestTable(TablesOf(OtherSide(side)).details, fields).Update(database, sameDay, [&](Statement& statement) {
    statement.Bind(values);
  });
}

// A tie is not newer, and neither is what cannot be told for want of a date or a time.
bool IsNewer(Moment candidate, Moment reference) {
  if (candidate.date != reference.date) return reference.date.isValid() && candidate.date > reference.date;
  return reference.IsValid() && candidate > reference;
}

// The patient's first test on either side that is later than this one.
std::optional<TestKey> FindNextTest(Database& database, const TestKey& test) {
  std::optional<TestKey> next;
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    for (const TestKey& other : ReadTestKeys(database, side, test.patNo)) {
      if (other.moment > test.moment && (!next || other.moment < next->moment)) next = other;
    }
  }
  return next;
}

}  // namespace

DetailsEntry DetailsForNewTest(Database& database, Side side, const Patient& patient,
                               const std::optional<ShownTest>& shown) {
  // A shown test that cannot be told apart has no details of its own to give: the side's latest gives them.
  const auto testOf = [&](Side of) -> std::optional<TestDetails> {
    const bool isShown = shown && shown->side == of && CanTellApart(database, of, shown->key);
    const auto key = isShown ? shown->key : FindLatestTestWithDetails(database, of, patient.patNo);
    return key ? std::optional(ReadTestDetails(database, of, *key)) : std::nullopt;
  };
  const Side shownSide = shown ? shown->side : side;
  const std::optional<TestDetails> reference = testOf(shownSide);
  const std::optional<TestDetails> candidate = testOf(OtherSide(shownSide));

  DetailsEntry entry;
  entry.SetPatient(patient);
  if (const AddressHistory history = ReadAddressHistory(database, patient.patNo); !history.isEmpty()) {
    entry.SetAddress(history.first().lines);
  }
  if (candidate && (!reference || (shown && IsNewer(candidate->key.moment, reference->key.moment)))) {
    entry.SetEmployment(candidate->employment);
  } else if (reference) {
    entry.SetEmployment(reference->employment);
  }

  // The vision side keeps its instrument in this field, which also holds for a test begun from an audiogram.
  if (shownSide == side && reference) entry[Field::TestType] = reference->testType;
  if (shownSide != side && side == Side::Vision && candidate) entry[Field::TestType] = candidate->testType;
  return entry;
}

void InsertStatedAddress(Database& database, const AddressHistory& history, const TestKey& test,
                         const Address& lines) {
  const AddressRow* row = AddressInEffect(history, test.moment);
  if (row->lines == lines) {
    if (row->since > test.moment) UpdateAddress(database, {row->id, test.moment, lines});
    return;
  }
  InsertAddress(database, test, lines);
  const std::optional<TestKey> next = FindNextTest(database, test);
  if (next && row->since <= test.moment && AddressInEffect(history, next->moment) == row) {
    InsertAddress(database, *next, row->lines);
  }
}

void UpdateSameDayDetails(Database& database, Side side, const TestDetails& saved,
                          const DetailsEntry& entry) {
  // Only a test with details can take them, the newest of the day. Nothing is written into rows that cannot
  // be said to be whose, nor into an earlier test of the day in their place.
  const QList<TestKey> others = ReadTestKeys(database, OtherSide(side), saved.key.patNo);
  const auto sameDay = std::ranges::find_if(
      others, [&](const TestKey& key) { return key.moment.date == saved.key.moment.date; });
  if (sameDay == others.end()) return;

  if (CanTellApart(database, OtherSide(side), *sameDay)) {
    ShareEmployment(database, side, saved.employment, entry, *sameDay);
  }
  ShareAddress(database, saved.key, sameDay->moment);
}

}  // namespace selvanix::mirelton
