#pragma once

#include <functional>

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

  // For a series that pushes its records: listens anew, and turns the export off. Does nothing for the
  // others.
  void ResetRB470Link();

  void LendPort(const std::function<void()>& work) { link_.LendPort(work); }

  // Another series has been chosen.
  void FollowSeries();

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
