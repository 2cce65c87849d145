/*
 * Shows one ear of the editor's test as two rows of threshold boxes above a chart. The editor
 * holds the data: its EntryChanged signal refills boxes and chart, and ModeChanged locks or
 * unlocks the current row. What the user types goes straight into the editor's results and redraws
 * the chart. The chart's background and the baseline tick don't follow these signals but are set
 * by the owner through SetBackground and ShowBaseline.
 */
#include "mirelton/audiometry/ui/ear_panel.h"

#include <QCheckBox>
#include <QGridLayout>

#include "mirelton/audiometry/ui/picture.h"
#include "mirelton/audiometry/ui/threshold_box.h"
#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// What differs between the two ears, so that the same code can build either panel.
struct EarControls {
  Text caption;
  const char* captionName;
  const char* baselineName;
  Field baselineField;
  PerFrequency<int> boxIndexes;
  PerFrequency<const char*> headingNames;
};

// Ear and Frequency index these lists, so the entries must keep the order of those enums. The box
// numbers don't run in that order: the left ear's 125 Hz and 750 Hz boxes are 18 and 19, among
// others numbered 0 to 8.
constexpr PerEar<EarControls> kControls{{{
    {strings::kLeftEar,
     "Label1",
     "CheckBaselineLeft",
     Field::BaselineLeft,
     {{{18, 0, 1, 19, 2, 3, 4, 5, 6, 7, 8}}},
     {{{"LabelL125hz", "Label2(0)", "Label2(1)", "LabelL750hz", "Label2(2)", "Label2(3)", "Label2(4)",
        "Label2(5)", "Label2(6)", "Label2(7)", "Label2(27)"}}}},
    {strings::kRightEar,
     "Label9",
     "CheckBaselineRight",
     Field::BaselineRight,
     {{{20, 9, 10, 21, 11, 12, 13, 14, 15, 16, 17}}},
     {{{"LabelR125hz", "Label2(11)", "Label2(12)", "LabelR750Hz", "Label2(13)", "Label2(14)", "Label2(15)",
        "Label2(16)", "Label2(17)", "Label2(18)", "Label2(19)"}}}},
}}};

// The columns share the width as the chart's margin and frequencies do.
constexpr int kMarginStretch = 5;
// With eleven frequencies the first column gets 5 of 5 + 11 × 18 = 203 parts. A change in the
// chart's margin needs the same change here, or the boxes drift away from their places on the
// chart.
constexpr int kFrequencyStretch = 18;

// Beyond this a large chart's labels would dwarf the rest of the window.
constexpr double kMaxLineWidth = 1.4;
constexpr int kMinimumChartHeight = 170;

}  // namespace

// Grids that are to line up side by side need the same spacings and row heights, so these are set
// in one place. Only the chart row stretches, and extra height goes to it.
void EarPanel::SetUpRows(QGridLayout& grid, const QFontMetrics& font) {
  grid.setContentsMargins({});
  grid.setHorizontalSpacing(1);
  grid.setVerticalSpacing(4);
  for (const Row row : {PreviousRow, CurrentRow}) grid.setRowMinimumHeight(row, 2 * font.height());
  grid.setRowStretch(ChartRow, 1);
}

EarPanel::EarPanel(Ear ear, AudiogramEditor& editor, QWidget* parent)
    : QWidget(parent),
      ear_(ear),
      editor_(editor),
      chart_{.ear = ear},
      graph_(MakeNamed<Picture>(IndexedName("PicGraph", static_cast<int>(ear)),
                                [this](QPainter& painter, const QRectF& area) {
                                  // The chart is read from chart_ at each painting, so code that
                                  // changes chart_ has to call graph_->update() afterwards.
                                  PaintChart(painter, area, chart_, kMaxLineWidth);
                                })),
      baseline_(MakeNamed<QCheckBox>(kControls[ear].baselineName, "Baseline?", this)) {
  auto* grid = new QGridLayout(this);
  SetUpRows(*grid, fontMetrics());
  grid->setColumnStretch(0, kMarginStretch);
  for (const Frequency frequency : kFrequencies) AddColumn(*grid, frequency);

  QLabel* caption = MakeLabel(kControls[ear].captionName, kControls[ear].caption);
  SetBold(caption);
  SetTextColour(caption, EarColour(ear));
  graph_->setAccessibleName(caption->text());
  graph_->setMinimumHeight(kMinimumChartHeight);
  grid->addWidget(graph_, ChartRow, 0, 1, -1);
  grid->addWidget(caption, CaptionRow, 0, 1, -1, Qt::AlignHCenter);

  // No scheme on offer lets the user choose a baseline.
  baseline_->hide();

  // The clicked signal comes from the user alone. With toggled, the setChecked call in
  // ShowBaseline would also write a baseline into the record.
  connect(baseline_, &QCheckBox::clicked, this, &EarPanel::ChooseBaseline);
  connect(&editor_, &RecordEditor::EntryChanged, this, &EarPanel::ShowEntry);
  connect(&editor_, &RecordEditor::ModeChanged, this, &EarPanel::ShowMode);
  // The signals tell only of later changes, so the present state is shown once here. AddColumn
  // must have made the boxes by now.
  ShowEntry();
  ShowMode();
}

void EarPanel::SetBackground(const std::optional<BandColours>& bands, const PredictiveBand& predictive) {
  chart_.bands = bands;
  chart_.predictive = predictive;
  graph_->update();
}

void EarPanel::ShowBaseline(bool isOldestTest) {
  const std::optional<TestKey>& test = editor_.Key();
  const Moment baseline = ParseBaseline(editor_.Details()[kControls[ear_].baselineField]);
  // A valid stored baseline has to match the moment of the shown test. Without one the oldest test
  // counts as the baseline. When the editor has no test key, the box stays unticked.
  baseline_->setChecked(test && (baseline.IsValid() ? baseline == test->moment : isOldestTest));
}

void EarPanel::FocusChart() { graph_->setFocus(); }

void EarPanel::FocusFirstBox() { currentBoxes_.front()->setFocus(); }

void EarPanel::AddColumn(QGridLayout& grid, Frequency frequency) {
  const EarControls& controls = kControls[ear_];
  const int column = static_cast<int>(frequency) + 1;
  const auto addBox = [&](const QString& name, Row row, const QString& test) {
    auto* box = MakeNamed<ThresholdBox>(IndexedName(name, controls.boxIndexes[frequency]));
    box->setAccessibleName(QString("%1, %2, %3 Hz").arg(controls.caption, test).arg(kHertz[frequency]));
    // The grid is already this panel's layout, so adding the box also makes the panel its parent
    // and owner.
    grid.addWidget(box, row, column);
    return box;
  };
  previousBoxes_[frequency] = addBox("Text2", PreviousRow, strings::kPrevious);
  SetLocked(previousBoxes_[frequency], true);

  ThresholdBox* current = currentBoxes_[frequency] = addBox("Text1", CurrentRow, strings::kCurrent);
  SetBold(current);
  connect(current, &ThresholdBox::Entered, this,
          [this, frequency](const QString& text) { StoreResultValue(frequency, text); });

  grid.addWidget(MakeLabel(controls.headingNames[frequency], kFrequencyLabels[frequency], current),
                 HeadingRow, column, Qt::AlignHCenter);
  grid.setColumnStretch(column, kFrequencyStretch);
}

void EarPanel::ShowEntry() {
  for (const Frequency frequency : kFrequencies) {
    currentBoxes_[frequency]->SetValue(editor_.Results().thresholds[ear_][frequency]);
    previousBoxes_[frequency]->SetValue(editor_.Previous().thresholds[ear_][frequency]);
  }
  PlotResults();
}

void EarPanel::ShowMode() {
  // Only the current row follows the mode; the previous test's boxes were locked for good in
  // AddColumn.
  for (ThresholdBox* box : currentBoxes_) SetLocked(box, !editor_.IsEditing());
  baseline_->setEnabled(editor_.Mode() == EditMode::Edit);
  // Kept so that ChooseBaseline can put this text back when the user unticks the box again.
  storedBaseline_ = editor_.Details()[kControls[ear_].baselineField];
}

void EarPanel::StoreResultValue(Frequency frequency, const QString& text) {
  if (!editor_.IsEditing()) return;
  editor_.Results().thresholds[ear_][frequency] = text;
  // EntryChanged is not emitted here, so the box being typed in is not refilled under the user's
  // hands.
  PlotResults();
}

void EarPanel::PlotResults() {
  // The whole set is parsed and this ear's part taken from it.
  chart_.current = ParseThresholds(editor_.Results().thresholds)[ear_];
  chart_.previous = ParseThresholds(editor_.Previous().thresholds)[ear_];
  graph_->update();
}

void EarPanel::ChooseBaseline(bool ticked) {
  // Past this check the code relies on the editor having a key: reading the moment through an
  // empty one would be undefined.
  if (editor_.Mode() != EditMode::Edit) return;
  editor_.Details()[kControls[ear_].baselineField] =
      ticked ? BaselineText(editor_.Key()->moment) : storedBaseline_;
  // Details were changed directly, so the panel raises the editor's signal itself. Its own
  // ShowEntry runs as a result, as does whatever else listens.
  emit editor_.EntryChanged();
}

}  // namespace selvanix::mirelton
