#pragma once

#include <QWidget>

#include "mirelton/patients/record_browser.h"
#include "mirelton/vision/test_run.h"

class QLabel;
class QLayout;
class QPushButton;
class QScrollBar;
class QStackedWidget;

namespace selvanix::mirelton {

// The Vision Test page: the step at which the run stands, and the way to the patient's other tests.
class VisionTestPage final : public QWidget {
  Q_OBJECT

 public:
  VisionTestPage(VisionEditor& editor, RecordBrowser& browser, QWidget* parent = nullptr);

  TestRun& Run() { return run_; }

  // For the window's events, among which are the keys of Pass and Fail.
  bool eventFilter(QObject* window, QEvent* event) override;

 private:
  QLayout* MakeHeading();
  QWidget* MakeStepPage(StepKind kind);
  QLayout* MakeButtons();
  QPushButton* MakeRunButton(const QString& name, const QString& text, void (TestRun::*action)());

  void ShowStep();
  void ShowRecordNo();

  VisionEditor& editor_;
  RecordBrowser& browser_;
  TestRun run_;

  QLabel* distance_;
  QLabel* slideTitle_;
  QLabel* testNo_;
  QLabel* testCount_;
  QLabel* testDate_;
  QLabel* progress_;
  QStackedWidget* stepPages_;
  QScrollBar* history_;
  QPushButton* pass_;
  QPushButton* fail_;
  QPushButton* clear_;
  QPushButton* previous_;
  QPushButton* next_;
};

}  // namespace selvanix::mirelton
