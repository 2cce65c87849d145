#pragma once

#include <functional>

#include "mirelton/patients/ui/job_dialog.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace selvanix::mirelton {

// What the import window and the export window have in common: a count of lines above a row of buttons.
class TransferWindow : public JobDialog {
  Q_OBJECT

 signals:
  void ConfigureWanted();

 protected:
  TransferWindow(const QString& countCaption, QWidget* parent);

  QPushButton* AddButton(const QString& name, const QString& text, std::function<void()> onClick);
  void AddAboveButtons(QWidget* widget);
  void ShowCount(qsizetype count);

  // Runs the work as the job, under a busy pointer.
  void WhileBusy(const std::function<void()>& work);

 private:
  QVBoxLayout* rows_;
  QHBoxLayout* buttons_;
  QLineEdit* count_;
};

}  // namespace selvanix::mirelton
