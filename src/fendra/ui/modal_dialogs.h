#pragma once

#include "fendra/run.h"

namespace selvanix::fendra {

// Fendra has no main window: its dialogs open in the middle of the screen, or over each other.
class ModalDialogs final : public Dialogs {
 public:
  void ShowError(const ErrorTexts& texts) override;
  void ShowTransfer(Transfer& transfer) override;
};

}  // namespace selvanix::fendra
