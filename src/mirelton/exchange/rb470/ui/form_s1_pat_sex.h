#pragma once

#include <QDialog>

#include "mirelton/exchange/rb470/record_store.h"

namespace selvanix::mirelton {

class DateBox;
class OptionRow;

// Asks for the sex and the date of birth of the patient of a series S1 record, and writes them into it.
class FormS1PatSex final : public QDialog {
  Q_OBJECT

 public:
  FormS1PatSex(Prompts& prompts, const PatientQuestion& question, RB470Record& record, QWidget* parent);

  void accept() override;

 private:
  Prompts& prompts_;
  RB470Record& record_;
  OptionRow* sex_;
  DateBox* dateOfBirth_;
};

}  // namespace selvanix::mirelton
