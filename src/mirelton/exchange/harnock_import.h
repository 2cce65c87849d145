#pragma once

#include "mirelton/exchange/line_import.h"

namespace selvanix::mirelton {

// The data files of the Harnock system: no head, no quotes, and 76 fields to a test.
class HarnockImport final : public LineImport {
 public:
  HarnockImport(const Services& services, const Settings& settings) : LineImport(services, settings) {}

 private:
  void ImportRecord(const QString& line) override;
};

}  // namespace selvanix::mirelton
