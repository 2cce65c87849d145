#pragma once

#include <QObject>

#include "dualKX470/audiometer.h"
#include "dualKX470/connection.h"
#include "dualKX470/environment.h"
#include "dualKX470/result_files.h"
#include "dualKX470/test_control.h"
#include "instrument/records/fendra_command_line.h"

namespace selvanix::kx470 {

// KX470 without its window: the start, the commands that are no part of a test, and the exit.
class Program final : public QObject {
  Q_OBJECT

 public:
  // Reads the settings. Nothing is sent before Start().
  Program(const Environment& environment, const instrument::FendraCommandLine& commandLine);

  // Opens the link. In database mode it first takes over the previous test, and goes on to run a new one.
  void Start();

  // To be called every kTick.
  void Tick();

  void StartSession();
  void NewStoreFile();
  void OpenStoreFile();
  void EditPatientDetails();
  void EditOptions();
  void SetDetailView(bool detailView);

  // True when the program may end; the settings have then been written.
  [[nodiscard]] bool RequestClose(bool windowMaximised);

  TestControl& Tests() { return tests_; }
  const ProgramState& State() const { return state_; }
  QString Title() const;
  QString LinkText() const { return connection_.LinkText(); }
  QString ConnectionText() const;

 signals:
  void Changed();

 private:
  void ReadCommandLine();
  void TakeStoreFile(bool chosen);
  bool ApplyPort();

  Environment environment_;
  instrument::FendraCommandLine commandLine_;
  ProgramState state_;
  Audiometer audiometer_{environment_.link};
  Connection connection_{environment_, state_, audiometer_};
  ResultFiles files_{environment_, state_};
  TestControl tests_{environment_, state_, audiometer_, connection_, files_};
  int startPort_ = 0;  // the port last tried from the settings or the options
  bool titleNamesMaker_ = true;
};

}  // namespace selvanix::kx470
