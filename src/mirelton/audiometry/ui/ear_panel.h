#pragma once

#include <QWidget>

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/audiometry/chart_painter.h"

class QCheckBox;
class QGridLayout;

namespace selvanix::mirelton {

class Picture;
class ThresholdBox;

// One ear's half of the Audiograms page: the previous and the current thresholds, each above its place on
// the chart. It mirrors the editor.
class EarPanel final : public QWidget {
  Q_OBJECT

 public:
  // The rows of the panel's grid, by which the page lines up its own captions.
  enum Row { HeadingRow, PreviousRow, CurrentRow, ChartRow, CaptionRow };
  static void SetUpRows(QGridLayout& grid, const QFontMetrics& font);

  EarPanel(Ear ear, AudiogramEditor& editor, QWidget* parent = nullptr);

  // What the chart shows behind the thresholds.
  void SetBackground(const std::optional<BandColours>& bands, const PredictiveBand& predictive);

  // Ticks the baseline box when the stored test that is shown is this ear's baseline.
  void ShowBaseline(bool isOldestTest);

  void FocusChart();
  void FocusFirstBox();

 private:
  void AddColumn(QGridLayout& grid, Frequency frequency);
  void ShowEntry();
  void ShowMode();
  void StoreResultValue(Frequency frequency, const QString& text);
  void PlotResults();
  void ChooseBaseline(bool ticked);

  const Ear ear_;
  AudiogramEditor& editor_;
  EarChart chart_;
  QString storedBaseline_;

  PerFrequency<ThresholdBox*> currentBoxes_{};
  PerFrequency<ThresholdBox*> previousBoxes_{};
  Picture* graph_;
  QCheckBox* baseline_;
};

}  // namespace selvanix::mirelton
