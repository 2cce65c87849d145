#pragma once

#include <QDialog>

#include "platform/folders.h"

namespace selvanix::mirelton {

// The versions of Mirelton and Fendra. The maker's addresses and notice are build settings, and each is
// shown only when it is set.
class FrmAbout final : public QDialog {
  Q_OBJECT

 public:
  FrmAbout(const Folder& programFolder, QWidget* parent);
};

}  // namespace selvanix::mirelton
