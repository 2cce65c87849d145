#pragma once

#include <QGroupBox>

#include "mirelton/patients/ui/entry_boxes.h"

namespace selvanix::mirelton {

// A dialog's framed list of choices, Frame1 with Option1(0) onwards. None is chosen at first.
class OptionFrame final : public QGroupBox {
  Q_OBJECT

 public:
  OptionFrame(const QString& title, const QStringList& captions, QWidget* parent = nullptr);

  OptionRow& Options() const { return *options_; }

 private:
  OptionRow* options_;
};

}  // namespace selvanix::mirelton
