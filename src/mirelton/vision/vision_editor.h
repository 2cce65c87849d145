/*
 * Adds the vision results to the common record editor. The overrides clear, load and store the
 * same results_ that Results() lets callers change in place.
 */
#pragma once

#include "mirelton/patients/record_editor.h"
#include "mirelton/vision/vision_results.h"

namespace selvanix::mirelton {

class VisionEditor final : public RecordEditor {
 public:
  VisionEditor(const Services& services, Driver driver) : RecordEditor(Side::Vision, services, driver) {}

  VisionResults& Results() { return results_; }
  const VisionResults& Results() const { return results_; }

 private:
  void ClearResults() override;
  void LoadResults(const TestKey& test) override;
  void WriteResults(const TestKey& test, bool isNew) override;

  VisionResults results_;
};

}  // namespace selvanix::mirelton
