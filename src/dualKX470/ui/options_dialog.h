#pragma once

#include <functional>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>

#include "dualKX470/settings.h"

namespace selvanix::kx470 {

// A tick or a choice changes the settings at once, and Cancel does not undo it. The three lists count from
// OK.
class OptionsDialog final : public QDialog {
 public:
  // OK closes the dialog only when `applyPort` is true.
  OptionsDialog(Settings& settings, std::function<bool()> applyPort, QWidget* parent);

  void accept() override;

 private:
  QGroupBox* MakeFrequencyGroup();
  QGroupBox* MakeComputerTestGroup();
  QGroupBox* MakeErrorGroup();
  QGroupBox* MakePatientGroup();
  QGroupBox* MakeGeneralGroup();

  Settings& settings_;
  std::function<bool()> applyPort_;
  QComboBox* repeatList_ = nullptr;
  QComboBox* actionList_ = nullptr;
  QComboBox* portList_ = nullptr;
};

}  // namespace selvanix::kx470
