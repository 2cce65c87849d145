#pragma once

#include "mirelton/app/ui/application.h"
#include "mirelton/vision/ui/form_vision.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {

inline constexpr auto kPassword = "correct horse";
inline constexpr int kTestsPerPatient = 5;

// A program folder with a password-protected database, and Mirelton to run on it.
class Department {
 public:
  // The database starts empty.
  explicit Department(int patientCount);

  int PatientCount() const { return patientCount_; }
  QString File(const QString& name) const { return folder_.File(name); }
  QString DatabasePath() const { return settings_.databasePath; }
  const Settings& GetSettings() const { return settings_; }

  // A register file of made-up patients with five yearly audiograms each, year after year.
  QString WriteRegisterFile() const;

  // From the login to the register. The accessors below need a running program.
  void Start();
  void Stop() { application_.reset(); }

  FormMain& Window() { return application_->MainWindow(); }
  FormVision& VisionWindow() { return application_->VisionWindow(); }
  const Services& GetServices() const { return application_->GetServices(); }

 private:
  const int patientCount_;
  ScratchFolder folder_;
  Settings settings_;
  ScriptedPrompts prompts_;
  SystemClock clock_;
  FakeLauncher launcher_;
  std::unique_ptr<SerialPort> serialPort_ = MakeSystemSerialPort();
  std::unique_ptr<Application> application_;
};

void CreateProtectedDatabase(const QString& path);

}  // namespace selvanix::mirelton
