#pragma once

#include <QByteArray>
#include <QDate>

#include "instrument/records/record_thresholds.h"

// prev.tmp: the patient's previous audiogram, from Mirelton to the instrument program. It is text: a line
// of values for each ear, two empty lines, and the date of that test.
namespace selvanix::instrument {

inline constexpr qsizetype kPreviousTestTailSize = 154;

struct PreviousTest {
  RecordThresholds thresholds;
  // What follows the right ear's values, unread and padded with zero bytes. It goes back in Seldata.tmp.
  QByteArray tail = QByteArray(kPreviousTestTailSize, '\0');
};

// An invalid date leaves the last line empty.
QByteArray EncodePreviousTest(const RecordThresholds& thresholds, QDate testDate);

// A value that is missing, no number or outside -10 to 120 dB reads as not measured.
PreviousTest DecodePreviousTest(QByteArrayView bytes);

}  // namespace selvanix::instrument
