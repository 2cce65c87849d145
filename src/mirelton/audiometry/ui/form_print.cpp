#include "mirelton/audiometry/ui/form_print.h"

#include <QVBoxLayout>

#include "mirelton/patients/register_summary.h"
#include "mirelton/patients/ui/idle_only.h"
#include "mirelton/patients/ui/option_frame.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

constexpr int kAudiogramOption = 0;

}  // namespace

FormPrint::FormPrint(const Services& services, const ReportSources& sources, RecordWindow& window,
                     QWidget* parent)
    : QDialog(parent),
      services_(services),
      sources_(sources),
      window_(window),
      reports_(new OptionFrame("Report", {"&Audiogram report", "Register &summary"})) {
  setObjectName("FormPrint");
  reports_->Options().SetChoice(kAudiogramOption);

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->addWidget(reports_);
  layout->addWidget(MakeIdleOnlyButtons(this, {"CommandOK", strings::kOk},
                                        {"CommandCancel", strings::kCancel}, services_.activity));
}

void FormPrint::SetOutput(Output output) {
  output_ = output;
  setWindowTitle(
      QString(output == Output::Preview ? strings::kTipPrintPreview : strings::kMenuPrint).remove('&'));
}

// Closing deletes the dialog, so until the report is done it is only hidden. Both reports are of what the
// register lists, which is read again first when it could not be.
void FormPrint::accept() {
  if (window_.Browser().ListIfUnlisted()) return;
  hide();
  reports_->Options().Choice() == kAudiogramOption ? PrintAudiogram() : PrintDatabase();
  deleteLater();
}

void FormPrint::PrintAudiogram() {
  OutputReport(window_, services_, output_, "printaudiogram",
               [this](const TestKey& test) { return AudiogramReport(services_, sources_, test); });
}

void FormPrint::PrintDatabase() {
  OutputReport(window_, services_, output_, "printdatabase", [this](const TestKey& /*shownTest*/) {
    return RegisterSummary(window_.Browser().GetRegister(), services_.clock.Today());
  });
}

}  // namespace selvanix::mirelton
