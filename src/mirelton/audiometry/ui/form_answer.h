#pragma once

#include <optional>

#include <QDialog>

class QLineEdit;

namespace selvanix::mirelton {

// Takes an answer in words, starting from the one given so far.
class FormAnswer final : public QDialog {
  Q_OBJECT

 public:
  FormAnswer(const QString& question, const QString& text, QWidget* parent);

  // The text, which may be empty, or nothing when the user cancels.
  std::optional<QString> Ask();

 private:
  QLineEdit* text_;
};

}  // namespace selvanix::mirelton
