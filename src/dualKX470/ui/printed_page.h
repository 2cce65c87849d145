#pragma once

#include <QPaintDevice>

#include "dualKX470/settings.h"
#include "dualKX470/test_record.h"
#include "platform/prompts.h"

namespace selvanix::kx470 {

// The test as one page, on a device that covers the whole sheet. Every value has its fixed place,
// without a heading, and the layout is scaled from A4 to the size of the sheet. False when the device refuses
// it.
bool PaintAudiogramPage(QPaintDevice& sheet, const TestRecord& record, const Settings& settings);

// Prints that page on the default printer, or tells the user that it could not.
void PrintAudiogram(const TestRecord& record, const Settings& settings, Prompts& prompts);

}  // namespace selvanix::kx470
