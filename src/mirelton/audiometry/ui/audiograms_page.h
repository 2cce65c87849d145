#pragma once

#include <QWidget>

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/audiometry/chart_resources.h"
#include "mirelton/patients/record_browser.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace selvanix::mirelton {

class CategoryBox;
class EarPanel;

// One test beside the test before it: both ears' thresholds and charts, and between them the dates and the
// way to the patient's other tests. It mirrors the editor.
class AudiogramsPage final : public QWidget {
  Q_OBJECT

 public:
  AudiogramsPage(AudiogramEditor& editor, RecordBrowser& browser, const ChartSettings& settings,
                 const ChartResources& resources, QWidget* parent = nullptr);

  // The page follows the editor by itself, but has to be told when the chart settings have changed.
  void RedrawCharts();

 private:
  QWidget* MakeMiddleColumn();
  QLayout* MakeColourKey();
  QLayout* MakeRecordNumber();
  void UpdateResultsDisplay();
  void ShowRecordNumber();
  void ScrollTo(int index);
  void FocusNewTest();

  AudiogramEditor& editor_;
  RecordBrowser& browser_;
  const ChartSettings& settings_;
  const ChartResources& resources_;

  PerEar<EarPanel*> ears_{};
  QLabel* previousMoment_;
  QLabel* currentMoment_;
  QPushButton* keyButton_;
  QScrollBar* scrollBar_;
  QLabel* recordNumber_;
  QLabel* recordCount_;
  CategoryBox* category_;
};

}  // namespace selvanix::mirelton
