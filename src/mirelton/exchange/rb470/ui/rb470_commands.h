#pragma once

#include <QObject>
#include <QPointer>

#include "mirelton/exchange/rb470/rb470_link.h"
#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

class FormImportRb470;

// The main window's "Connect to" menu, with the link and the windows behind it.
class Rb470Commands final : public QObject {
  Q_OBJECT

 public:
  Rb470Commands(RecordWindow& window, const Services& services, const Settings& settings, SerialPort& port);

  // At start-up and whenever a series is chosen. One that pushes its records is listened to from then on.
  void ApplySeries();

  void ResetRB470Link();

 signals:
  // The configuration window is wanted, on its Connection tab.
  void ConfigureWanted();

 private:
  void ShowImportWindow();
  void ShowExportWindow();
  void ShowPointer();

  RecordWindow& window_;
  const Services services_;
  const Settings& settings_;
  Rb470Link link_;
  QPointer<FormImportRb470> importWindow_;
};

}  // namespace selvanix::mirelton
