/*
 * Ties menu commands of the audiogram and vision windows to the ways from one to the other. An
 * insert command first makes sure that the window it starts from shows its latest test, and then
 * has the other window start a test from that window's browser. Leaving the vision window closes
 * it, and its Closed signal refreshes the audiogram register.
 */
#include "mirelton/app/ui/side_switch.h"

#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

SideSwitch::SideSwitch(Prompts& prompts, FormMain& audiometry, FormVision& vision)
    : prompts_(prompts), audiometry_(audiometry), vision_(vision) {
  using enum Commands::When;
  audiometry_.GetCommands().On("mnuVision", Browsing, [this] { SwitchToVision(); });
  vision_.GetCommands().On("mnuAudiology", Always, [this] { vision_.close(); });
  audiometry_.GetCommands().On(
      "mnuInsertVision", Browsing, [this] { InsertVisionFromAudio(); },
      " (updatevisiondisplayfromaudio:954)");
  vision_.GetCommands().On(
      "mnuInsertAudiogram", Browsing, [this] { InsertAudiogramFromVision(); },
      " (updatemaindisplayfromvision:954)");

  // Keeps input from the audiogram window while the vision window is shown, so its commands cannot
  // be chosen underneath.
  vision_.setWindowModality(Qt::ApplicationModal);
  // The vision window lists its register on its way in front, and the audiogram window once it is left.
  vision_.Browser().ListChangesWhile([this] { return vision_.isVisible(); });
  audiometry_.Browser().ListChangesWhile([this] { return !vision_.isVisible(); });
  connect(&vision_, &FormVision::Closed, this, [this] {
    audiometry_.Browser().Refresh();
    audiometry_.activateWindow();
  });
}

void SideSwitch::SwitchToVision() {
  vision_.Browser().ShowRegister();
  ShowVisionWindow();
}

void SideSwitch::InsertVisionFromAudio() {
  if (!ShowsLatestTest(audiometry_,
                       "You have an older Audiogram selected. Please scroll to the latest Audiogram, before "
                       "inserting a Vision test")) {
    return;
  }
  vision_.Browser().ShowRegister();
  vision_.InsertTestFrom(audiometry_.Browser());
  ShowVisionWindow();
}

void SideSwitch::InsertAudiogramFromVision() {
  if (!ShowsLatestTest(vision_,
                       "You have an older Vision test selected. Please scroll to the latest Vision test, "
                       "before inserting an Audiogram")) {
    return;
  }
  // close gives false when the window refuses to close, and then no audiogram is inserted.
  if (vision_.close()) audiometry_.InsertTestFrom(vision_.Browser());
}

bool SideSwitch::ShowsLatestTest(RecordWindow& window, const QString& warning) {
  const RecordBrowser& browser = window.Browser();
  if (browser.ResultIndex() > 0) prompts_.Tell(warning, "Warning - Historic Data");
  // Index 0 is the latest test and an index of 2, say, an older one. Index 0 alone is not enough,
  // as an empty register shows no test.
  return browser.ShownTest() && browser.ResultIndex() == 0;
}

void SideSwitch::ShowVisionWindow() {
  constexpr int kTallWindow = TwipsToPixels(8595);
  // Set before the window is shown, so that it opens maximised at once.
  if (audiometry_.frameGeometry().height() > kTallWindow) vision_.setWindowState(Qt::WindowMaximized);
  ShowInFront(&vision_);
}

}  // namespace selvanix::mirelton
