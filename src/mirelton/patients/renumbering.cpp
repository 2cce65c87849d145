#include "mirelton/patients/renumbering.h"

#include "mirelton/core/schema.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {

bool ChangePatientNo(Database& database, const QString& oldPatNo, const QString& newPatNo) {
  const Patient patient = ReadPatient(database, oldPatNo);
  if (FindPatient(database, newPatNo)) return false;

  Transaction transaction(database);
  // The relations hold again by the time of the commit, which is when they are checked.
  database.Execute("PRAGMA defer_foreign_keys = ON");
  for (const QString& table : TableNames()) {
    database.Execute("UPDATE " + table + " SET PatNo = ? WHERE PatNo = ?", newPatNo, patient.patNo);
  }
  transaction.Commit();
  return true;
}

}  // namespace selvanix::mirelton
