#pragma once

#include <QObject>

#include "mirelton/app/ui/form_main.h"
#include "mirelton/vision/ui/form_vision.h"

namespace selvanix::mirelton {

// The ways between the two windows. The vision window is shown modally over the audiogram window, and each
// can start a test in the other for the patient whom it shows.
class SideSwitch final : public QObject {
 public:
  SideSwitch(Prompts& prompts, FormMain& audiometry, FormVision& vision);

 private:
  void SwitchToVision();
  void InsertVisionFromAudio();
  void InsertAudiogramFromVision();

  // False for an empty register, and with the warning when an older test is shown.
  bool ShowsLatestTest(RecordWindow& window, const QString& warning);
  void ShowVisionWindow();

  Prompts& prompts_;
  FormMain& audiometry_;
  FormVision& vision_;
};

}  // namespace selvanix::mirelton
