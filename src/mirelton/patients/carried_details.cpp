#include "mirelton/patients/carried_details.h"

#include <algorithm>

#include "mirelton/patients/address_history.h"
#include "mirelton/patients/patient_store.h"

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

}  // namespace

DetailsEntry DetailsForNewTest(Database& database, Side side, const Patient& patient,
                               const std::optional<TestKey>& reference) {
  DetailsEntry entry;
  entry.SetPatient(patient);
  if (const AddressHistory history = ReadAddressHistory(database, patient.patNo); !history.isEmpty()) {
    entry.SetAddress(history.first().lines);
  }
  if (reference) {
    const TestDetails details = ReadTestDetails(database, side, *reference);
    entry.SetEmployment(details.employment);
    entry[Field::TestType] = details.testType;
  }
  const QList<TestKey> others = ReadTestKeys(database, OtherSide(side), patient.patNo);
  if (!others.isEmpty() && (!reference || others.first().moment > reference->moment)) {
    entry.SetEmployment(ReadTestDetails(database, OtherSide(side), others.first()).employment);
  }
  return entry;
}

void UpdateSameDayDetails(Database& database, Side side, const TestDetails& saved) {
  const QList<TestKey> others = ReadTestKeys(database, OtherSide(side), saved.key.patNo);
  const auto sameDay = std::ranges::find_if(
      others, [&](const TestKey& key) { return key.moment.date == saved.key.moment.date; });
  if (sameDay == others.end()) return;

  TestDetails other = ReadTestDetails(database, OtherSide(side), *sameDay);
  if (other.employment != saved.employment) {
    other.employment = saved.employment;
    UpdateTestDetails(database, OtherSide(side), other);
  }
  ShareAddress(database, saved.key, sameDay->moment);
}

}  // namespace selvanix::mirelton
