#pragma once

#include "mirelton/patients/ui/record_window.h"
#include "mirelton/vision/vision_editor.h"

namespace selvanix::mirelton {

// The vision window. Closing it drops a record that is being edited, once the user has agreed.
class FormVision final : public RecordWindow {
  Q_OBJECT

 public:
  FormVision(const Services& services, VisionEditor& editor, const PickLists& pickLists);

 signals:
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetupMenus();
  void SetupToolbar();

  VisionEditor& editor_;
};

}  // namespace selvanix::mirelton
