#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "instrument/records/record_thresholds.h"
#include "instrument/records/seldata_record.h"

namespace selvanix::instrument {

// Sel470.tmp: the result of a launched test, from the instrument program to Mirelton.
struct Sel470Record {
  RecordThresholds current;
  RecordThresholds previous;
  RecordStatus testType = RecordStatus::Bekesy;
  quint16 serialNumber = 0;
  QString calibrationDate;

  bool operator==(const Sel470Record&) const = default;
};

QByteArray EncodeSel470(const Sel470Record& record);

// Nothing for a record that ends before the year of its calibration date. The bytes after the year are only
// the date's padding, and the record may end without them.
std::optional<Sel470Record> DecodeSel470(QByteArrayView bytes);

}  // namespace selvanix::instrument
