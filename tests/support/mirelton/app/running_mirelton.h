#pragma once

#include "mirelton/app/ui/application.h"
#include "mirelton/app/ui/form_main.h"
#include "mirelton/vision/ui/form_vision.h"
#include "support/mirelton/practice.h"
#include "support/widget_driver.h"

namespace selvanix::mirelton {

// Stands in for the programs that Mirelton starts.
class FakeLauncher final : public Launcher {
 public:
  bool RunAndWait(const QString& program, const QStringList& arguments, const Folder& /*folder*/) override {
    return run && run(program, arguments);
  }

  std::function<bool(const QString& program, const QStringList& arguments)> run;
};

// Answers the next login as Nurse Patel.
void LogInWith(const QString& password);

// The menu items and toolbar buttons of a window, without menus and separators. Each action's data names the
// command that it leads to.
QList<QAction*> CommandsOf(const RecordWindow& window);

// A fixture for the whole program, in a folder with the files of data/ and settings with the HSE scheme.
class RunningMirelton : public testing::Test {
 protected:
  RunningMirelton();

  // Logs in as Nurse Patel. Starting again ends the program that is running, without its exit.
  bool Start(const QString& password = {});

  FormMain& Window() { return application->MainWindow(); }
  FormVision& Vision() { return application->VisionWindow(); }
  const Services& GetServices() const { return application->GetServices(); }
  Database& GetDatabase() const { return GetServices().database; }

  // Stores a test behind the window's back, as an import would.
  TestKey AddAudiogram(const QString& patNo, const QString& date, int level = 10,
                       const std::function<void(AudiogramEditor&)>& change = {});

  QStringList Rows(const QString& fields, const QString& from) {
    return mirelton::Rows(GetDatabase(), fields, from);
  }

  ScratchFolder folder;
  ScriptedPrompts prompts;
  FakeClock clock;
  FakeLauncher launcher;
  std::unique_ptr<SerialPort> serialPort = MakeSystemSerialPort();
  int lcid = 2057;
  std::unique_ptr<Application> application;
};

}  // namespace selvanix::mirelton
