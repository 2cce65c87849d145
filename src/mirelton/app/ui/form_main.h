/*
 * Declares a record window with menus and a toolbar of its own, which hands requests to redraw the
 * charts straight on to its audiograms page.
 */
#pragma once

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/audiometry/questions.h"
#include "mirelton/audiometry/ui/audiograms_page.h"
#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// The audiogram window, and the program's main one: closing it ends the program.
class FormMain final : public RecordWindow {
  Q_OBJECT

 public:
  FormMain(const Services& services, AudiogramEditor& editor, const PickLists& pickLists,
           const QuestionTexts& questions, const ChartSettings& chartSettings,
           const ChartResources& chartResources);

  void RedrawCharts() { audiograms_->RedrawCharts(); }

 signals:
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetupMenus();
  void SetupToolbar();

  // Has no initialiser here, so the constructor must set it before RedrawCharts can be called.
  AudiogramsPage* audiograms_;
};

}  // namespace selvanix::mirelton
