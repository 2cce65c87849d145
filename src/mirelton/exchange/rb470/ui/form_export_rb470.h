#pragma once

#include <optional>

#include "mirelton/exchange/rb470/rb470_export.h"
#include "mirelton/exchange/rb470/ui/transfer_window.h"
#include "mirelton/patients/record_browser.h"

class QProgressBar;

namespace selvanix::mirelton {

// Sends the tests that the register lists to the instrument, or shows what would be sent.
class FormExportRB470 final : public TransferWindow {
  Q_OBJECT

 public:
  FormExportRB470(const Services& services, Rb470Link& link, RecordBrowser& browser, QWidget* parent);

 private:
  void Export();
  void View();
  void Stop() override { export_.Stop(); }
  std::optional<int> ResetProgress();
  std::optional<Rb470Export::Erase> AskErase();

  const Services services_;
  Rb470Link& link_;
  RecordBrowser& browser_;
  Rb470Export export_;
  QProgressBar* progress_;
};

}  // namespace selvanix::mirelton
