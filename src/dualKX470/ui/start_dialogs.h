/*
 * Declares the dialogs that ask for the examiner, the patient reference and the source of manual
 * readings. The caller runs one and then asks it for the answer, which lives in the dialog and has
 * to be read before the dialog is destroyed.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include "dualKX470/channels.h"
#include "platform/prompts.h"

// The three short questions that may come before a test.
namespace selvanix::kx470 {

class StartSessionDialog final : public QDialog {
 public:
  StartSessionDialog(QStringList knownReferences, QWidget* parent);

  QString ExaminerReference() const;

 private:
  QComboBox* list_;
};

class PatientReferenceDialog final : public QDialog {
 public:
  PatientReferenceDialog(const QString& reference, QWidget* parent);

  QString Reference() const { return field_->text(); }
  Ears ChosenEars() const { return ears_; }

 private:
  QLineEdit* field_;
  // Changed only by the three test buttons, so it stays Both if the dialog closes in another way.
  Ears ears_ = Ears::Both;
};

class UploadDialog final : public QDialog {
 public:
  UploadDialog(Prompts& prompts, QWidget* parent);

  // 0 for the current readings.
  int ManualStoreNumber() const;

  void accept() override;

 private:
  Prompts& prompts_;
  QCheckBox* currentReadings_;
  QLineEdit* numberField_;
};

}  // namespace selvanix::kx470
