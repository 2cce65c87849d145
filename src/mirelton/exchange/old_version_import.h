#pragma once

#include "mirelton/exchange/line_import.h"
#include "mirelton/patients/csv.h"

namespace selvanix::mirelton {

// The register of Mirelton 3.1. Each line is a patient with an audiogram and the thresholds of the one
// before it.
class OldVersionImport final : public LineImport {
 public:
  // With `createBaselineFromOldest`, a line that makes a new patient stores that earlier audiogram too.
  OldVersionImport(const Services& services, const Settings& settings, bool createBaselineFromOldest)
      : LineImport(services, settings), createBaselineFromOldest_(createBaselineFromOldest) {}

 private:
  bool ReadHead(LineReader& file) override;
  void ImportRecord(const QString& line) override;

  std::optional<Patient> FindHolder(const QString& number, QStringView surname);
  QString NumberForNewPatient(const QString& number, bool isTaken);
  void EnterDetails(CsvReader& fields);
  bool StoreThresholds(CsvReader& fields);

  const bool createBaselineFromOldest_;
};

}  // namespace selvanix::mirelton
