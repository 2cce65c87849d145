#pragma once

#include <QDialog>

#include "mirelton/audiometry/questionnaire.h"

class QPlainTextEdit;
class QPushButton;

namespace selvanix::mirelton {

// Puts the current question and takes its answer. It may stay open after Save or Cancel, and then takes
// none until the next record is edited.
class FormQuestion final : public QDialog {
  Q_OBJECT

 public:
  FormQuestion(Questionnaire& questionnaire, QWidget* parent);

 private:
  void AskForText();
  void ShowQuestion();

  Questionnaire& questionnaire_;
  QPlainTextEdit* question_;
  QList<QPushButton*> answerButtons_;
};

}  // namespace selvanix::mirelton
