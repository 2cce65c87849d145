#pragma once

#include <functional>

#include <QPrinter>
#include <QWidget>

#include "mirelton/patients/report_pages.h"
#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

enum class Output { Printer, Preview };

// Shows the print dialog. False when the user cancels it.
bool ChoosePrinter(QPrinter& printer, QWidget* parent);

// Makes a report of the test that the window shows, and previews it or prints it through the print dialog.
// Failures are reported as the named procedure's. False when no test is shown; the user has been told.
bool OutputReport(RecordWindow& window, const Services& services, Output output, const QString& procedure,
                  const std::function<Report(const TestKey& shownTest)>& makeReport);

}  // namespace selvanix::mirelton
