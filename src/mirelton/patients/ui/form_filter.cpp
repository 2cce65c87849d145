/*
 * Collects filter criteria for the register and has the browser list the patients that match. The
 * frames built in the constructor put one line edit for each criterion they show into boxes_,
 * through which the buttons then read and write. The copy buttons fill boxes from the test or the
 * patient that the browser shows, Apply turns the texts into a query, and Clear goes back to the
 * whole register. Their operations run inside errors.Attempt through MakeCommand, and none of them
 * closes the dialog.
 */
#include "mirelton/patients/ui/form_filter.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "mirelton/core/dash.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/ui/idle_only.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// A long text shows its beginning.
void Fill(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
}

}  // namespace

FormFilter::FormFilter(const Services& services, RecordBrowser& browser, QWidget* parent)
    : QDialog(parent), services_(services), browser_(browser) {
  NameDialog(this, browser.GetRegister().GetSide() == Side::Vision ? "FormVisionFilter" : "FormFilter",
             strings::kFilterTitle);

  auto* layout = MakeFixedLayout<QGridLayout>(this);
  layout->addWidget(MakeLabel("Label7", strings::kFilterHint), 0, 0, 1, 2);
  layout->addWidget(MakeTextsFrame(), 1, 0, 1, 2);
  layout->addWidget(MakeDatesFrame(), 2, 0);
  layout->addWidget(MakeUserFieldsFrame(), 2, 1);
  layout->addLayout(MakeButtons(), 3, 0, 1, 2);
  boxes_[Criterion::PatNo]->setFocus();
}

QGroupBox* FormFilter::MakeTextsFrame() {
  using enum Criterion;
  struct Row {
    Criterion criterion;
    Text caption;
  };
  static constexpr Row kRows[] = {
      {PatNo, strings::kFilterPatNo},         {Surname, strings::kFilterSurname},
      {Forenames, strings::kFilterForenames}, {PositionRank, strings::kFilterPosition},
      {DeptUnit, strings::kFilterDepartment}, {Sex, strings::kFilterSex},
      {Company, strings::kFilterCompany},     {Location, strings::kFilterLocation},
      {Examiner, strings::kFilterExaminer},   {LeavingReason, strings::kFilterLeavingReason},
      {Status, strings::kFilterStatus},
  };
  constexpr int kRowsPerColumn = 6;
  constexpr int kRightColumn = 4;

  auto* frame = MakeNamed<QGroupBox>("Frame1");
  auto* grid = new QGridLayout(frame);
  // Columns 0 to 2 hold label, button and box of the left half, and 4 to 6 those of the right.
  // Column 3 is the gap between them.
  grid->setColumnMinimumWidth(kRightColumn - 1, 12);
  for (int place = 0; const auto& [criterion, caption] : kRows) {
    const int row = place % kRowsPerColumn;
    // The whole division comes first. Location is at place 7, so it gets row 1 and column 7 / 6 *
    // 4 = 4, with its button in column 5 and its box in 6.
    const int column = place++ / kRowsPerColumn * kRightColumn;
    // Object names follow the criterion and the caption number, not the place, so reordering kRows
    // moves a row without renaming its widgets.
    QLineEdit* box =
        AddBox(grid, row, column + 1, criterion, IndexedName("Command1", static_cast<int>(criterion)));
    const QString labelName = IndexedName("Label1", caption.number - strings::kFilterPatNo.number);
    grid->addWidget(MakeLabel(labelName, caption, box), row, column);
    grid->setColumnStretch(column + 2, 1);
  }
  // Eleven rows fill six places on the left and five on the right. The service row takes the free
  // sixth place, row 5, and one row below it.
  grid->addLayout(MakeServiceRow(), kRowsPerColumn - 1, kRightColumn, 2, 3);
  return frame;
}

// Puts the lower limit in columns 1 and 2 and the upper one in 4 and 5, with each unit above its
// box. These boxes come from MakeBox and not AddBox, so they have no button to copy a current
// value.
QLayout* FormFilter::MakeServiceRow() {
  using enum Criterion;
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(0);
  const auto add = [this, grid](int column, Criterion criterion, int label, const QString& unit) {
    QLineEdit* box = MakeBox(criterion);
    box->setFixedWidth(fontMetrics().horizontalAdvance("000000"));
    grid->addWidget(MakeLabel(IndexedName("Label1", label), unit, box), 0, column);
    grid->addWidget(box, 1, column);
  };
  add(1, ServiceAtLeastYears, 12, strings::kYears);
  add(2, ServiceAtLeastMonths, 15, strings::kMonths);
  grid->addWidget(MakeLabel("Label1(14)", "&"), 1, 3);
  add(4, ServiceBelowYears, 13, strings::kYears);
  add(5, ServiceBelowMonths, 16, strings::kMonths);
  // The label is tied to the first years box, which the calls above must have made already.
  grid->addWidget(MakeLabel("Label1(10)", strings::kFilterServiceBetween, boxes_[ServiceAtLeastYears]), 1, 0);
  grid->setColumnStretch(0, 1);
  return grid;
}

QGroupBox* FormFilter::MakeDatesFrame() {
  using enum Criterion;
  struct Row {
    Text caption;
    Criterion from;
    Criterion upTo;
    // Numbers for the buttons' names, written out because they follow no rule: in the last two
    // rows the left button has the higher one, such as 9 beside 8.
    int fromButton;
    int upToButton;
  };
  static constexpr Row kRows[] = {
      {strings::kFilterTestDate, TestedFrom, TestedUpTo, 0, 1},
      {strings::kFilterDateOfBirth, BornFrom, BornUpTo, 2, 3},
      {strings::kFilterPreviousDate, PreviousFrom, PreviousUpTo, 4, 5},
      {strings::kFilterDateJoined, JoinedFrom, JoinedUpTo, 6, 7},
      {strings::kFilterDateLeft, LeftFrom, LeftUpTo, 9, 8},
      {strings::kFilterRecallDate, RecallFrom, RecallUpTo, 11, 10},
  };

  auto* frame = MakeNamed<QGroupBox>("Frame3");
  auto* grid = new QGridLayout(frame);
  grid->addWidget(MakeLabel("Label3", strings::kOnOrAfter), 0, 2);
  grid->addWidget(MakeLabel("Label4", strings::kBefore), 0, 4);
  for (int index = 0; const Row& dates : kRows) {
    // Row 0 holds the two headings, so the dates start at row 1 while their labels are numbered
    // from 0.
    const int row = index + 1;
    QLineEdit* from = AddBox(grid, row, 1, dates.from, IndexedName("Command2", dates.fromButton));
    QLineEdit* upTo = AddBox(grid, row, 3, dates.upTo, IndexedName("Command2", dates.upToButton));
    for (QLineEdit* box : {from, upTo}) box->setFixedWidth(fontMetrics().horizontalAdvance("00/00/0000 000"));
    grid->addWidget(MakeLabel(IndexedName("Label2", index++), dates.caption, from), row, 0);
  }
  return frame;
}

QGroupBox* FormFilter::MakeUserFieldsFrame() {
  constexpr int kFirstButton = 11;
  static constexpr std::pair<Criterion, const char*> kRows[] = {
      {Criterion::F1, "Label6"}, {Criterion::F2, "Label8"}, {Criterion::F3, "Label9"}};

  auto* frame = MakeNamed<QGroupBox>("Frame4");
  auto* grid = new QGridLayout(frame);
  grid->setAlignment(Qt::AlignTop);
  for (int row = 0; const auto& [criterion, labelName] : kRows) {
    // The three buttons are numbered 11, 12 and 13 by row, unlike those of the texts frame, which
    // take the criterion's value.
    QLineEdit* box = AddBox(grid, row, 1, criterion, IndexedName("Command1", kFirstButton + row));
    // The caption is the heading of the register column that the criterion reads, so F1 to F3 must
    // each have a source column.
    grid->addWidget(MakeLabel(labelName, kColumns[*SourceColumn(criterion)].heading, box), row++, 0);
  }
  return frame;
}

QLayout* FormFilter::MakeButtons() {
  auto* row = new QHBoxLayout;
  row->addStretch();
  const auto add = [this, row](const QString& name, const QString& text, void (FormFilter::*operation)()) {
    QPushButton* button = MakeCommand(name, text, name, [this, operation] { (this->*operation)(); });
    row->addWidget(button);
    return button;
  };
  add("CommandCurrent", strings::kFilterCurrentRecord, &FormFilter::CopyCurrentRecord);
  add("CommandClear", strings::kClearFilter, &FormFilter::Clear);
  // As the default button it answers to Enter in any of the boxes. The others have autoDefault
  // switched off, so they do not take Enter over when they get the focus.
  add("CommandApply", strings::kApplyFilter, &FormFilter::Apply)->setDefault(true);

  // Made without MakeCommand, so it is not tied to the activity that governs the other buttons.
  QPushButton* close = MakeButton("CommandClose", strings::kFilterClose, this, &QDialog::reject);
  close->setAutoDefault(false);
  row->addWidget(close);
  return row;
}

QLineEdit* FormFilter::MakeBox(Criterion criterion) {
  // Also records the box in boxes_, which Apply and Clear walk without a null test. A new
  // criterion therefore needs a box made here.
  return boxes_[criterion] = MakeNamed<QLineEdit>(IndexedName("Text1", static_cast<int>(criterion)));
}

// Puts the copy button in the given column and the box in the next, so the caller has to leave two
// columns free.
QLineEdit* FormFilter::AddBox(QGridLayout* grid, int row, int column, Criterion criterion,
                              const QString& buttonName) {
  const auto copy = [this, criterion] { CopyCurrent(criterion); };
  grid->addWidget(MakeCommand(buttonName, strings::kFilterCurrent, "CommandCurrent", copy), row, column);
  grid->addWidget(MakeBox(criterion), row, column + 1);
  return boxes_[criterion];
}

QPushButton* FormFilter::MakeCommand(const QString& name, const QString& text, const QString& procedure,
                                     const std::function<void()>& operation) {
  // The dialog's object name is read while the buttons are being made, so NameDialog must have run
  // before. A dialog named FormFilter gives " (formfilter commandcurrent_click:954)" for each of
  // the copy buttons beside a box.
  const QString context = QString(" (%1 %2_click:954)").arg(objectName(), procedure).toLower();
  QPushButton* button = MakeButton(
      name, text, this, [this, context, operation] { services_.errors.Attempt(context, operation); });
  button->setAutoDefault(false);
  EnableWhileIdle(button, services_.activity);
  return button;
}

// A text is the register row's, and a date the shown test's. A register that could not be read shows no
// test, and is read again first.
void FormFilter::CopyCurrent(Criterion criterion) {
  if (browser_.ListIfUnlisted()) return;
  const std::optional<TestKey> shown = browser_.ShownTest();
  if (!shown) return;
  // There must be a source column here, so AddBox may be used only for criteria that have one.
  const Column column = *SourceColumn(criterion);
  if (kColumns[column].kind == ColumnInfo::Kind::Text) {
    // Relies on a row being chosen whenever a test is shown.
    Fill(boxes_[criterion], browser_.ChosenRow()->cells[column]);
  } else {
    // A missing date passes through DashIfEmpty here, whereas CopyCurrentRecord puts the empty
    // cell in as it is.
    Fill(boxes_[criterion], DashIfEmpty(browser_.GetRegister().RowOf(*shown).cells[column]));
  }
}

// From the patient's newest test that has details, or, where none has, what there is of the newest. A date
// that it lacks leaves its boxes empty.
void FormFilter::CopyCurrentRecord() {
  if (browser_.ListIfUnlisted()) return;
  const std::optional<TestKey> shown = browser_.ShownTest();
  if (!shown) return;
  const Register& patients = browser_.GetRegister();
  const Side side = patients.GetSide();
  std::optional<TestKey> newest = FindLatestTestWithDetails(services_.database, side, shown->patNo);
  if (!newest) newest = FindLatestListedTest(services_.database, side, shown->patNo);
  // If neither search finds a test, the row is looked up with a default TestKey.
  const RegisterRow row = patients.RowOf(newest.value_or(TestKey{}));
  for (const Criterion criterion : kCriteria) {
    // A criterion without a source column is skipped, so its box keeps what the user typed.
    if (const std::optional<Column> column = SourceColumn(criterion)) {
      Fill(boxes_[criterion], row.cells[*column]);
    }
  }
}

void FormFilter::Clear() {
  for (QLineEdit* box : boxes_) box->clear();
  // The whole register is listed at once, with no need to press Apply.
  browser_.ShowRegister();
}

void FormFilter::Apply() {
  FilterCriteria criteria;
  // The texts go in just as typed; FilterQuery does the checking.
  for (const Criterion criterion : kCriteria) criteria[criterion] = boxes_[criterion]->text();
  const std::optional<RegisterQuery> query = FilterQuery(criteria);
  // A refused date leaves both the boxes and the present list as they were, so the user can
  // correct it.
  if (!query) return services_.prompts.Tell(strings::kInvalidFilterDate, strings::kDateErrorTitle);
  // With nothing to filter by, the present list stays, even if it is a filtered one. Clear is the
  // way back to the whole register.
  if (query->IsFiltered()) browser_.ShowRegister(*query);
}

}  // namespace selvanix::mirelton
