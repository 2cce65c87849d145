#pragma once

#include <QDialog>
#include <QStringList>

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"

namespace selvanix::mirelton {

// The lines that were received, or are about to be sent, beside the conversion file that lays them out.
class FormViewRB470 final : public QDialog {
  Q_OBJECT

 public:
  FormViewRB470(const Services& services, Rb470Series series, const QStringList& lines, QWidget* parent);
};

}  // namespace selvanix::mirelton
