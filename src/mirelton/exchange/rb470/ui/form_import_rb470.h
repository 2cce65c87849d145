#pragma once

#include <optional>

#include "mirelton/exchange/rb470/rb470_link.h"
#include "mirelton/exchange/rb470/ui/transfer_window.h"
#include "mirelton/patients/record_browser.h"

class QLabel;

namespace selvanix::mirelton {

// Asks the instrument for its tests, or counts those that it pushes, and stores them.
class FormImportRb470 final : public TransferWindow {
  Q_OBJECT

 public:
  FormImportRb470(const Services& services, const Settings& settings, Rb470Link& link, RecordBrowser& browser,
                  QWidget* parent);

  // Another series has been chosen while the window is open.
  void FollowSeries();

 private:
  void SetupWindow();
  void EnableButtons();
  void Import();
  void Store();
  void View();
  void Cancel();
  void Stop() override;

  const Services services_;
  const Settings& settings_;
  Rb470Link& link_;
  RecordBrowser& browser_;
  DataRequest lastRequest_;
  std::optional<qint64> leftByFailure_;  // the number of the first line that a failed store left
  QLabel* instruction_;
  QPushButton* import_;
};

}  // namespace selvanix::mirelton
