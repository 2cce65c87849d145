#pragma once

#include <functional>

#include "mirelton/audiometry/chart_resources.h"
#include "mirelton/audiometry/questions.h"
#include "mirelton/patients/pick_lists.h"
#include "mirelton/patients/register.h"
#include "mirelton/patients/report_pages.h"

class QPrinter;

namespace selvanix::mirelton {

// What an audiogram report takes from the program besides the stored test.
struct ReportSources {
  const Settings& settings;
  const ChartResources& charts;
  const QuestionTexts& questions;
  const PickLists& pickLists;
};

// One page, and more only for long notes or many answers. Throws Error when the test cannot be read.
Report AudiogramReport(const Services& services, const ReportSources& sources, const TestKey& test);

// Prints the report of each listed row as one document. A test that cannot be read is reported, and the
// batch goes on without it. `goOn` is told how many rows are done after each, and gives false to end the
// document there. Throws Error when the printing fails.
void BatchPrint(const Services& services, const ReportSources& sources, const Register& listed,
                QPrinter& printer, const std::function<bool(int done)>& goOn);

}  // namespace selvanix::mirelton
