#pragma once

#include <memory>

#include <QObject>

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/audiometry/chart_resources.h"
#include "mirelton/audiometry/questions.h"
#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"
#include "mirelton/patients/pick_lists.h"
#include "mirelton/vision/vision_editor.h"
#include "platform/processes.h"
#include "platform/serial_port.h"

namespace selvanix::mirelton {

class ExchangeCommands;
class FormConfig;
class FormMain;
class FormVision;
class Rb470Commands;
class SideSwitch;

// The world outside the program, which tests replace.
struct Environment {
  Folder programFolder;
  Prompts& prompts;
  Clock& clock;
  Launcher& launcher;
  SerialPort& serialPort;
  int lcid = 0;
};

// Owns everything that lives as long as the program does, and is the one place that wires it together.
class Application final : public QObject {
  Q_OBJECT

 public:
  explicit Application(Environment environment);
  ~Application() override;

  // From the login to the main window. False when the program is to end instead.
  [[nodiscard]] bool Start();

  // Once started.
  FormMain& MainWindow() { return *mainWindow_; }
  FormVision& VisionWindow() { return *visionWindow_; }
  const Services& GetServices() const { return services_; }

  // To be called after every change of the chart settings.
  void ApplyChartSettings();

 signals:
  void Ended();

 private:
  bool LogIn();
  bool Initialise();
  void BuildMainWindow();
  void BuildConfiguration();
  void BuildRb470Exchange();
  void BuildVisionWindow();
  void EndProgram();
  void EndAtOnce();

  const Environment environment_;
  Database database_;
  ErrorLog errors_;
  Activity activity_;
  User user_;
  const Services services_;

  Settings settings_;
  PickLists pickLists_;
  ChartResources chartResources_;
  QuestionTexts questions_;
  AudiogramEditor audiogramEditor_;
  std::unique_ptr<FormMain> mainWindow_;
  FormConfig* configuration_ = nullptr;  // belongs to the main window
  std::unique_ptr<ExchangeCommands> exchange_;

  VisionEditor visionEditor_{services_, Driver::User};
  std::unique_ptr<FormVision> visionWindow_;
  std::unique_ptr<SideSwitch> sideSwitch_;

  std::unique_ptr<Rb470Commands> rb470_;
};

}  // namespace selvanix::mirelton
