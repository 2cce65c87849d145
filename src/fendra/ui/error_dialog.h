#pragma once

#include <QDialog>

#include "fendra/error_texts.h"

namespace selvanix::fendra {

// Names an error and its code. "More" adds what to do about it.
class ErrorDialog final : public QDialog {
 public:
  explicit ErrorDialog(const ErrorTexts& texts, QWidget* parent = nullptr);
};

}  // namespace selvanix::fendra
