#include "mirelton/audiometry/ui/audiograms_page.h"

#include <algorithm>

#include <QGridLayout>
#include <QPushButton>
#include <QScrollBar>

#include "mirelton/audiometry/ui/category_box.h"
#include "mirelton/audiometry/ui/ear_panel.h"
#include "mirelton/audiometry/ui/picture.h"
#include "platform/dates.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// The bar is the only way to a patient's older tests, so it is made easier to see and to hit than most.
constexpr auto kScrollBarLook = R"(
  QScrollBar { width: 22px; margin: 24px 0; padding: 3px; border-radius: 6px; background: #E6EAEE; }
  QScrollBar::handle { min-height: 20px; border-radius: 4px; background: #7FAEBF; }
  QScrollBar::handle:hover, QScrollBar::handle:focus { background: palette(highlight); }
  QScrollBar::handle:disabled { background: #CBD2D8; }
  QScrollBar::add-page, QScrollBar::sub-page { background: none; }
  QScrollBar::add-line, QScrollBar::sub-line { height: 22px; border: none; subcontrol-origin: margin; }
  QScrollBar::sub-line { subcontrol-position: top; image: url(:/icons/up.svg); }
  QScrollBar::add-line { subcontrol-position: bottom; image: url(:/icons/down.svg); }
)";

QString MomentText(Moment moment) { return FormatDateTime(moment.date, moment.time); }

// A test stored without a time, as another program or a damaged file leaves one, is a test all the same, and
// shows its date alone.
bool HasPreviousTest(const AudiogramEditor& editor) { return editor.Previous().moment.date.isValid(); }

// Says which test a row of boxes holds, above its date and time.
QLayout* MakeRowCaption(const QString& name, const QString& caption, QLabel* moment) {
  QLabel* title = MakeLabel(name, caption);
  SetTextColour(title, title->palette().color(QPalette::Highlight));
  auto* lines = new QVBoxLayout;
  lines->setSpacing(0);
  for (QLabel* line : {title, moment}) {
    line->setAlignment(Qt::AlignCenter);
    line->setFixedHeight(line->fontMetrics().height());
    lines->addWidget(line);
  }
  return lines;
}

}  // namespace

AudiogramsPage::AudiogramsPage(AudiogramEditor& editor, RecordBrowser& browser, const ChartSettings& settings,
                               const ChartResources& resources, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      browser_(browser),
      settings_(settings),
      resources_(resources),
      ears_{{{new EarPanel(Ear::Left, editor), new EarPanel(Ear::Right, editor)}}},
      previousMoment_(MakeLabel("Label2(9)")),
      currentMoment_(MakeLabel("Label2(8)")),
      keyButton_(MakeNamed<QPushButton>("CommandColourKey", "Colour Key")),
      scrollBar_(MakeScrollBar("VScrollResults")),
      recordNumber_(MakeLabel("LabelRecNo(0)")),
      recordCount_(MakeLabel("LabelRecNo(1)")),
      category_(MakeNamed<CategoryBox>("RichTextBoxCat")) {
  // The middle column is added last, so that Tab leads from one ear straight to the other.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->addWidget(ears_[Ear::Left], 0, 0);
  grid->addWidget(ears_[Ear::Right], 0, 2);
  grid->addWidget(MakeMiddleColumn(), 0, 1);
  grid->addWidget(category_, 1, 0, 1, 3);
  for (const int column : {0, 2}) grid->setColumnStretch(column, 1);

  // No scheme on offer lets the user choose a baseline.
  MakeNamed<QPushButton>("cmdBaseline", "Make Baseline", this)->hide();

  connect(scrollBar_, &QScrollBar::valueChanged, this, &AudiogramsPage::ScrollTo);
  connect(&editor_, &RecordEditor::EntryChanged, this, &AudiogramsPage::UpdateResultsDisplay);
  // Queued, because the window turns to this page only after the test has begun.
  connect(&editor_, &RecordEditor::ModeChanged, this, &AudiogramsPage::FocusNewTest, Qt::QueuedConnection);
  UpdateResultsDisplay();
}

void AudiogramsPage::RedrawCharts() {
  // What is predicted belongs to a stored test: while a record is open, its sex and dates may still change.
  PredictiveBand predictive;
  if (const std::optional<TestKey>& test = editor_.Key(); test && !editor_.IsEditing()) {
    const DetailsEntry& details = editor_.Details();
    predictive = resources_.PredictiveBandFor(settings_, details.sex, ParseDate(details[Field::DateOfBirth]),
                                              test->moment.date);
  }
  const auto bands = settings_.bands ? std::optional(resources_.bandColours) : std::nullopt;
  for (EarPanel* ear : ears_) ear->SetBackground(bands, predictive);

  keyButton_->setVisible(settings_.bands);
  if (!settings_.bands) keyButton_->setChecked(false);
}

QWidget* AudiogramsPage::MakeMiddleColumn() {
  SetBold(currentMoment_);
  currentMoment_->setMinimumWidth(currentMoment_->fontMetrics().horizontalAdvance("00/00/0000 00:00:00") +
                                  10);
  scrollBar_->setPageStep(1);
  scrollBar_->setStyleSheet(kScrollBarLook);
  scrollBar_->setFocusPolicy(Qt::TabFocus);
  scrollBar_->setAccessibleName(strings::kPageAudiograms);

  auto* column = new QWidget;
  auto* grid = new QGridLayout(column);
  EarPanel::SetUpRows(*grid, fontMetrics());
  grid->addWidget(MakeLabel("LabelHertz", "Hz"), EarPanel::HeadingRow, 0, Qt::AlignHCenter);
  grid->addLayout(MakeRowCaption("LabelPrevious", strings::kPrevious, previousMoment_), EarPanel::PreviousRow,
                  0);
  grid->addLayout(MakeRowCaption("LabelCurrent", strings::kCurrent, currentMoment_), EarPanel::CurrentRow, 0);

  auto* beside = new QVBoxLayout;
  beside->setContentsMargins(0, 6, 0, 0);
  beside->setSpacing(8);
  beside->addLayout(MakeColourKey());
  beside->addWidget(scrollBar_, 1, Qt::AlignHCenter);
  grid->addLayout(beside, EarPanel::ChartRow, 0);
  grid->addLayout(MakeRecordNumber(), EarPanel::CaptionRow, 0);
  return column;
}

QLayout* AudiogramsPage::MakeColourKey() {
  constexpr QSize kKeySize(124, 105);
  auto* key = MakeNamed<Picture>("PictureColourKey", [this](QPainter& painter, const QRectF& area) {
    DrawColourKey(painter, area, resources_.bandColours);
  });
  key->setFixedSize(kKeySize);
  key->hide();
  keyButton_->setFixedWidth(std::max(kKeySize.width(), keyButton_->sizeHint().width()));
  keyButton_->setCheckable(true);
  connect(keyButton_, &QPushButton::toggled, key, &QWidget::setVisible);

  auto* layout = new QVBoxLayout;
  layout->setSpacing(2);
  layout->addWidget(keyButton_, 0, Qt::AlignHCenter);
  layout->addWidget(key, 0, Qt::AlignHCenter);
  return layout;
}

QLayout* AudiogramsPage::MakeRecordNumber() {
  SetBold(recordNumber_);
  auto* line = new QHBoxLayout;
  line->setSpacing(4);
  line->addWidget(recordNumber_, 1, Qt::AlignRight);
  line->addWidget(MakeLabel("Label10", "of"));
  line->addWidget(recordCount_, 1, Qt::AlignLeft);
  return line;
}

void AudiogramsPage::UpdateResultsDisplay() {
  const std::optional<TestKey>& test = editor_.Key();
  currentMoment_->setText(MomentText(test ? test->moment : Moment()));
  previousMoment_->setText(MomentText(editor_.Previous().moment));
  category_->UpdateAudiogramTextCat(editor_.Details()[Field::Categorisation]);
  for (EarPanel* ear : ears_) ear->ShowBaseline(!HasPreviousTest(editor_));
  ShowRecordNumber();
  RedrawCharts();
}

// Tests are numbered from the oldest, while the scroll bar has the newest at its top. A new test without one
// before it is its patient's only one; a stored test that could not be shown is still one of the patient's.
void AudiogramsPage::ShowRecordNumber() {
  const bool isOnlyTest = editor_.IsEditing() && !editor_.Key() && !HasPreviousTest(editor_);
  const int count = isOnlyTest ? 1 : std::max(1, browser_.ResultCount());
  const int index = isOnlyTest ? 0 : browser_.ResultIndex();
  recordNumber_->setNum(count - index);
  recordCount_->setNum(count);

  const QSignalBlocker blocker(scrollBar_);
  scrollBar_->setRange(0, count - 1);
  scrollBar_->setValue(index);
  scrollBar_->setEnabled(!editor_.IsEditing());
}

void AudiogramsPage::ScrollTo(int index) {
  browser_.ShowResult(index);
  // Somebody who scrolls with the keyboard keeps the bar.
  if (!scrollBar_->hasFocus()) ears_[Ear::Left]->FocusChart();
}

void AudiogramsPage::FocusNewTest() {
  if (editor_.Mode() == EditMode::NewTest && isVisible()) ears_[Ear::Left]->FocusFirstBox();
}

}  // namespace selvanix::mirelton
