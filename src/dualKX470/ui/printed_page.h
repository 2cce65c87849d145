#pragma once

#include <QPaintDevice>

#include "dualKX470/settings.h"
#include "dualKX470/test_record.h"

namespace selvanix::kx470 {

// The test as one page, on a device that covers the whole sheet. Every value has its fixed place,
// without a heading, and the layout is scaled from A4 to the size of the sheet.
void PaintAudiogramPage(QPaintDevice& sheet, const TestRecord& record, const Settings& settings);

// Prints that page on the default printer. Without one nothing happens.
void PrintAudiogram(const TestRecord& record, const Settings& settings);

}  // namespace selvanix::kx470
