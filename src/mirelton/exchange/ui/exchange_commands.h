#pragma once

#include <QObject>

#include "mirelton/exchange/instrument_runs.h"
#include "mirelton/exchange/ui/form_import.h"
#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// The audiogram window's Test menu, its export and its imports.
class ExchangeCommands final : public QObject {
  Q_OBJECT

 public:
  ExchangeCommands(RecordWindow& window, const Services& services, Settings& settings,
                   AudiogramEditor& editor, Launcher& launcher, SerialPort& rb470Port);

  // Shows the dialog for the KX470's port, and waits for it.
  void ChangeComPort(QWidget* parent);

 private:
  void AddTestCommands();
  void AddFileCommands();

  void LaunchTest();
  void RunForRecord(InstrumentRuns::Run run);
  void StepAside();
  void ComeBack();

  void ImportOldVersion();
  void ShowImport(FormImport::Source source);

  RecordWindow& window_;
  const Services services_;
  const Settings& settings_;
  AudiogramEditor& editor_;
  Kx470Port port_;
  InstrumentRuns runs_;
  Qt::WindowStates stateBeforeRun_;
};

}  // namespace selvanix::mirelton
