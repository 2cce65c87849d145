#include "mirelton/vision/ui/vision_test_page.h"

#include <algorithm>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

#include "mirelton/vision/ui/answer_panels.h"
#include "mirelton/vision/ui/slide_picture.h"
#include "mirelton/vision/ui/step_texts.h"
#include "platform/dates.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

QLabel* Enlarged(QLabel* label, double factor, QFont::Weight weight = QFont::Bold) {
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * factor);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

// A date and time in the label's font, each digit as wide as its widest.
QString WidestDateTime(const QFontMetrics& metrics) {
  QChar widest = '0';
  for (const QChar digit : QStringView(u"123456789")) {
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
  }
  QString text = FormatDateTime(QDate(2000, 1, 1), QTime(0, 0));
  for (QChar& character : text) {
    if (character.isDigit()) character = widest;
  }
  return text;
}

QLabel* MakeParagraph(const NamedText& paragraph) {
  QLabel* label = MakeLabel(paragraph.name, paragraph.text);
  label->setWordWrap(true);
  return label;
}

}  // namespace

VisionTestPage::VisionTestPage(VisionEditor& editor, RecordBrowser& browser, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      browser_(browser),
      run_(editor),
      distance_(Enlarged(MakeLabel("LabelFNI"), 1.5)),
      slideTitle_(Enlarged(MakeLabel("LabelSlide"), 1.5)),
      testNo_(MakeLabel("LabelTestNo1")),
      testCount_(MakeLabel("LabelTestNo2")),
      testDate_(MakeLabel("VLabelTestDate")),
      progress_(MakeLabel("LabelStep")),
      stepPages_(new QStackedWidget),
      history_(MakeScrollBar("VScrollVTest")),
      pass_(MakeRunButton("CommandPass", "&Pass", &TestRun::Pass)),
      fail_(MakeRunButton("CommandFail", "&Fail", &TestRun::Fail)),
      clear_(MakeRunButton("CommandClear", "&Clear Test", &TestRun::Clear)),
      // Not Alt+P: on the way back to an acuity or depth step, that would pass a target nobody had read.
      previous_(MakeRunButton("cmdPrevTest", "Pre&vious", &TestRun::Previous)),
      next_(MakeRunButton("cmdNextTest", "&Next", &TestRun::Next)) {
  for (const StepKind kind : kStepKinds) stepPages_->addWidget(MakeStepPage(kind));
  history_->setPageStep(1);
  history_->setFocusPolicy(Qt::StrongFocus);
  history_->setToolTip("This patient's tests, the latest at the top");

  auto* layout = new QHBoxLayout(this);
  auto* column = new QVBoxLayout;
  layout->setContentsMargins({});
  layout->addLayout(column);
  column->addLayout(MakeHeading());
  column->addWidget(stepPages_, 1);
  column->addLayout(MakeButtons());
  layout->addWidget(history_);

  connect(&run_, &TestRun::Changed, this, &VisionTestPage::ShowStep);
  connect(history_, &QScrollBar::valueChanged, &browser_, &RecordBrowser::ShowResult);
  connect(&browser_, &RecordBrowser::ShownTestChanged, this, &VisionTestPage::ShowRecordNo);
  connect(&editor_, &RecordEditor::ModeChanged, this, &VisionTestPage::ShowRecordNo);
  connect(&browser_.GetRegister(), &Register::CurrentRowChanged, &run_, &TestRun::Restart);
  run_.Restart();
  ShowRecordNo();
}

// Fail shares its access key with the File menu. While targets are being judged the key is Fail's, wherever
// the focus is, and neither it nor Pass's judges more than one target when it is held down.
bool VisionTestPage::eventFilter(QObject* /*window*/, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  for (QPushButton* button : {pass_, fail_}) {
    if (!button->isVisible() || !button->isEnabled() || button->shortcut() != key->keyCombination()) continue;
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) button->click();
    event->accept();
    return true;
  }
  return false;
}

QLayout* VisionTestPage::MakeHeading() {
  SetTextColour(distance_, palette().color(QPalette::Highlight));
  auto* heading = new QHBoxLayout;
  heading->addWidget(distance_);
  heading->addSpacing(16);
  heading->addWidget(slideTitle_, 1);
  for (QLabel* label :
       {MakeLabel("LabelT", "Test No:"), testNo_, MakeLabel("Label1", "of"), testCount_, testDate_}) {
    SetBold(label);
    heading->addWidget(label);
  }
  testDate_->setIndent(12);
  // Each patient's test has a date of its own. A label of fixed size asks for no new layout, which would
  // measure every step's wrapped paragraphs again and cost more than the rest of choosing the patient.
  testDate_->setText(WidestDateTime(testDate_->fontMetrics()));
  testDate_->setFixedSize(testDate_->sizeHint());
  testDate_->clear();
  return heading;
}

QWidget* VisionTestPage::MakeStepPage(StepKind kind) {
  const StepTexts& texts = TextsOf(kind);
  auto* advice = new QVBoxLayout;
  advice->setSpacing(12);
  advice->addWidget(Enlarged(MakeParagraph(texts.question), 1.3));
  advice->addWidget(Enlarged(MakeParagraph(texts.tip), 1.1, QFont::Normal));
  advice->addStretch();

  auto* slide = new QHBoxLayout;
  slide->setSpacing(16);
  slide->addWidget(MakeNamed<SlidePicture>(texts.pictureName, run_), 3);
  slide->addLayout(advice, 2);

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins({});
  layout->addLayout(slide, 1);
  QWidget* answers = MakeAnswerPanel(kind, run_, editor_);
  // The same on every step, so that the picture does not jump.
  answers->setMinimumHeight(fontMetrics().height() * 9);
  layout->addWidget(answers);
  return page;
}

QLayout* VisionTestPage::MakeButtons() {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pass_);
  buttons->addWidget(fail_);
  buttons->addSpacing(24);
  buttons->addWidget(clear_);
  buttons->addStretch();
  buttons->addWidget(progress_);
  buttons->addSpacing(12);
  buttons->addWidget(previous_);
  buttons->addWidget(next_);
  return buttons;
}

QPushButton* VisionTestPage::MakeRunButton(const QString& name, const QString& text,
                                           void (TestRun::*action)()) {
  QPushButton* button = MakeButton(name, text, &run_, action);
  button->setMinimumSize(fontMetrics().height() * 7, fontMetrics().height() * 2);
  return button;
}

void VisionTestPage::ShowStep() {
  const VisionTestStep& step = run_.Step();
  distance_->setText(DistanceCaption(step));
  slideTitle_->setText(SlideTitle(step.kind, run_.CurrentEye()));
  progress_->setText(QString("Step %1 of %2").arg(run_.TestFrame() + 1).arg(kSteps.size()));
  stepPages_->setCurrentIndex(static_cast<int>(step.kind));

  // A button that goes hands the focus to the one after it, and one press too many must not step back.
  if (!step.HasLadder() && (pass_->hasFocus() || fail_->hasFocus() || clear_->hasFocus()))
    stepPages_->setFocus();
  for (QPushButton* button : {pass_, fail_, clear_}) {
    button->setVisible(step.HasLadder());
    button->setEnabled(editor_.IsEditing());
  }
  previous_->setEnabled(run_.HasPrevious());
}

// Tests are numbered from the oldest. A new one has no date yet, and may be its patient's first. One that
// is inserted beside a test of its patient keeps that test's number and date in the heading.
void VisionTestPage::ShowRecordNo() {
  const std::optional<TestKey> shown = browser_.ShownTest();
  const bool isFirstTest = editor_.IsEditing() && (!shown || shown->patNo != editor_.Details()[Field::PatNo]);
  const int count = isFirstTest ? 1 : browser_.ResultCount();
  const int index = isFirstTest ? 0 : browser_.ResultIndex();
  testNo_->setNum(count - index);
  testCount_->setNum(count);
  const std::optional<TestKey>& dated =
      editor_.Mode() == EditMode::NewTest && !isFirstTest ? shown : editor_.Key();
  testDate_->setText(dated ? FormatDateTime(dated->moment.date, dated->moment.time) : QString());

  const QSignalBlocker notScrolled(history_);
  history_->setRange(0, std::max(count - 1, 0));
  history_->setValue(index);
  history_->setEnabled(!editor_.IsEditing());
}

}  // namespace selvanix::mirelton
