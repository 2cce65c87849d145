/*
 * Lays out the framed inputs of a record and keeps them in step with the editor in both
 * directions. The Make...Box functions create an input, connect its change signal to Typed and
 * store it in boxes_ with a function that shows a text in it. ShowEntry runs those functions over
 * the editor's entry when EntryChanged arrives, and LockDetailFields sets the locks when
 * ModeChanged does. While ShowEntry works, showing_ is set, so that the signals it sets off do not
 * write back into the entry. The sex buttons stand outside boxes_ and are handled on their own in
 * both functions.
 */
#include "mirelton/patients/ui/details_panel.h"

#include <algorithm>

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

using Row = DetailsPanel::ExtraRow;

// The form is the frame's own layout, so adding a row makes the frame the parent and owner of the
// input passed in.
QGroupBox* MakeFrame(const QString& name, const QString& title, const QList<Row>& rows) {
  auto* frame = MakeNamed<QGroupBox>(name, title);
  auto* form = new QFormLayout(frame);
  form->setVerticalSpacing(4);
  for (const Row& row : rows) form->addRow(MakeLabel(row.labelName, row.text, row.input), row.input);
  return frame;
}

// The frame's title is the only label that these boxes have.
QGroupBox* MakeUnlabelledFrame(const QString& name, const QString& title, const QWidgetList& boxes) {
  QGroupBox* frame = MakeGroup(name, title, boxes);
  frame->layout()->setSpacing(4);
  // With no label beside a box, assistive tools take its name from here. All six address lines
  // thus carry the same one.
  for (QWidget* box : boxes) box->setAccessibleName(title);
  return frame;
}

// The patient number opens for a new patient alone, and the test's date, time and previous test
// stay shut in Edit as well as in Browse. In Edit, for example, the surname can be changed but the
// number and the test date cannot.
bool IsLocked(Field field, EditMode mode) {
  switch (field) {
    case Field::PatNo:
      return mode != EditMode::NewPatient;
    case Field::TestDate:
    case Field::TestTime:
    case Field::PreviousTest:
      return mode == EditMode::Browse || mode == EditMode::Edit;
    default:
      return mode == EditMode::Browse;
  }
}

}  // namespace

DetailsPanel::DetailsPanel(const Services& services, RecordEditor& editor, const PickLists& pickLists,
                           const QList<ExtraRow>& extraRows, QWidget* parent)
    : QWidget(parent), services_(services), editor_(editor), pickLists_(pickLists) {
  // Frames are added in reading order, which makes it the tab order.
  auto* grid = new QGridLayout(this);
  // The upper frame has the stretch and takes the spare height of its column, while the lower one,
  // if there is one, keeps its natural height.
  const auto addColumn = [grid](int column, int rowSpan, QGroupBox* upper, QGroupBox* lower) {
    auto* frames = new QVBoxLayout;
    grid->addLayout(frames, 0, column, rowSpan, 1);
    frames->addWidget(upper, 1);
    if (lower) frames->addWidget(lower);
    grid->setColumnStretch(column, 1);
  };
  grid->setContentsMargins({});
  addColumn(0, 1, MakePatientFrame(), nullptr);
  addColumn(1, 1, MakeAddressFrame(), MakeDatesFrame());
  // This column spans two grid rows, since the frame placed in row 1 below covers columns 0 and 1
  // alone.
  addColumn(2, 2, MakeTestFrame(extraRows), MakeUserFieldsFrame());

  // The vision side gets no Categorisation box, so that field's widget in boxes_ stays null. Code
  // that walks boxes_ has to allow for this.
  if (editor_.GetSide() == Side::Audiometry) {
    QWidget* category = MakeTextBox(Field::Categorisation, "TextField(10)");
    grid->addWidget(MakeUnlabelledFrame("Frame6", strings::kCategorisationFrame, {category}), 1, 0, 1, 2);
    grid->addWidget(MakeUnlabelledFrame("Frame7", strings::kNotes, {MakeNotesBox()}), 2, 0, 1, 3);
    // The notes row takes whatever height the window has to spare. On the other side that is row
    // 1, because there is no categorisation row above it.
    grid->setRowStretch(2, 1);
  } else {
    grid->addWidget(MakeUnlabelledFrame("FrameNotes", strings::kNotes, {MakeNotesBox()}), 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
  }

  // The box exists only once MakePatientFrame has run, so this has to come after the frames are
  // made.
  boxes_[Field::PatNo].widget->installEventFilter(this);
  connect(&editor_, &RecordEditor::EntryChanged, this, &DetailsPanel::ShowEntry);
  connect(&editor_, &RecordEditor::ModeChanged, this, &DetailsPanel::LockDetailFields);
  // The signals report later changes only, so the present entry and mode are applied once by hand.
  // Both calls use sex_ without a test and need the frames to be complete.
  ShowEntry();
  LockDetailFields();
}

// The search goes through all levels below the panel, so a DateBox handed in as an extra row is
// checked too. It stops at the first refusal, which gives one message and leaves the focus in the
// refused box.
bool DetailsPanel::CheckDates() { return std::ranges::all_of(findChildren<DateBox*>(), &DateBox::Check); }

// Does nothing for a field that has no box on this side.
void DetailsPanel::Focus(Field field) {
  if (boxes_[field].widget) boxes_[field].widget->setFocus();
}

// The filter is installed on the patient number box alone, so the watched object need not be
// looked at. False lets the box handle the event as usual.
bool DetailsPanel::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (IsLeaving(event)) {
    const auto check = [this] {
      services_.errors.Attempt(" (checkpatnoinuse:954)", [this] { editor_.CheckPatNoInUse(); });
    };
    // Queued, the check runs from the event loop after the focus has moved, and it is dropped if
    // the panel is destroyed first.
    QMetaObject::invokeMethod(this, check, Qt::QueuedConnection);
  }
  return false;
}

QGroupBox* DetailsPanel::MakePatientFrame() {
  return MakeFrame(
      "Frame2", strings::kPatient,
      {
          {"LabelPatNo", strings::kPatNo, MakeTextBox(Field::PatNo, "TextField0")},
          {"Label4(1)", strings::kSurname, MakeTextBox(Field::Surname, "TextField(1)")},
          {"Label3(1)", strings::kForenames, MakeTextBox(Field::Forenames, "TextField(2)")},
          {"Label5", strings::kPositionRank, MakePickBox(Field::PositionRank, "ComboDetails(6)")},
          {"Label6", strings::kDeptUnit, MakePickBox(Field::DeptUnit, "ComboDetails(5)")},
          {"Label7", strings::kCompany, MakePickBox(Field::Company, "ComboDetails(3)")},
          {"Label11", strings::kLocation, MakePickBox(Field::Location, "ComboDetails(2)")},
          {"Label8", strings::kDateOfBirth, MakeDateBox(Field::DateOfBirth, "MBoxDOB")},
          {"LabelSex", strings::kSex, MakeSexRow()},
          {"Label22", strings::kStatus, MakePickBox(Field::Status, "ComboDetails(0)")},
          {"Label23", strings::kLeavingReason, MakePickBox(Field::LeavingReason, "ComboDetails(1)")},
      });
}

QGroupBox* DetailsPanel::MakeAddressFrame() {
  QWidgetList lines;
  // The six lines take the indices 4 to 9, between 1 to 3 and 10, which are written out for other
  // text boxes of the panel.
  int index = 4;
  for (const Field field : {Field::Address1, Field::Address2, Field::Address3, Field::Address4,
                            Field::Address5, Field::Address6}) {
    lines << MakeTextBox(field, IndexedName("TextField", index++));
  }
  return MakeUnlabelledFrame("Frame3", strings::kAddress, lines);
}

QGroupBox* DetailsPanel::MakeDatesFrame() {
  return MakeFrame(
      "Frame4", strings::kDates,
      {
          {"Label20", strings::kDateJoined, MakeDateBox(Field::DateJoined, "MBoxDate(3)")},
          {"Label21", strings::kDateLeft, MakeDateBox(Field::DateLeft, "MBoxDate(4)")},
          {"Label25", strings::kLengthOfService, MakeTextBox(Field::ServiceLength, "TextField(3)")},
      });
}

// Serial number is one field with two kinds of input: a pick list for vision and a plain text box
// for audiometry. Calibrated and the baselines get a box for audiometry alone and stay null in
// boxes_ for vision.
QGroupBox* DetailsPanel::MakeTestFrame(const QList<ExtraRow>& extraRows) {
  const bool isVision = editor_.GetSide() == Side::Vision;
  QList<Row> rows{
      {"Label12", isVision ? "Instrument Type" : QString(strings::kTestType),
       MakePickBox(Field::TestType, "Combo1")},
      {"Label13", strings::kDateOfTest, MakeDateBox(Field::TestDate, "MBoxDate(0)")},
      {"Label14", strings::kTimeOfTest, MakeDateBox(Field::TestTime, "MBoxDate(1)")},
      {"Label15", strings::kPreviousTest, MakeDateBox(Field::PreviousTest, "MBoxDate(2)")},
      {"Label16", strings::kExaminer, MakePickBox(Field::Examiner, "ComboDetails(4)")},
  };
  // Made ahead of the branch because both sides put it straight after the extra rows. For vision
  // it ends the frame, for audiometry the baseline follows.
  const Row recall{"Label24", strings::kRecallDate, MakeDateBox(Field::RecallDate, "MBoxDate(6)")};
  if (isVision) {
    rows << Row{"Label17", "Serial No.", MakePickBox(Field::SerialNo, "ComboDetails(10)")} << extraRows
         << recall;
    return MakeFrame("FramePatDetails2", strings::kTest, rows);
  }

  rows << Row{"Label17", strings::kSerialNo, MakeTextBox(Field::SerialNo, "TextField2(4)")}
       << Row{"Label18", strings::kCalibrated, MakeDateBox(Field::Calibrated, "MBoxDate(5)")} << extraRows
       << recall << Row{"Label19", strings::kBaseline, MakeTextBox(Field::BaselineLeft, "txtBaselineDate")};
  QGroupBox* frame = MakeFrame("Frame5", strings::kTest, rows);

  // No scheme on offer uses a baseline of the right ear's own.
  QWidget* rightBaseline = MakeTextBox(Field::BaselineRight, "txtBaselineDateRight");
  // No layout takes this box, so the frame is made its owner by hand. It stays in boxes_ and is
  // filled and locked like the rest.
  rightBaseline->setParent(frame);
  // The call has to be explicit, since a child that was never hidden appears together with its
  // parent.
  rightBaseline->hide();
  return frame;
}

QGroupBox* DetailsPanel::MakeUserFieldsFrame() {
  return MakeFrame("Frame8", strings::kUserDefinedFields,
                   {
                       {"Label26(0)", "F1", MakePickBox(Field::F1, "ComboDetails(7)")},
                       {"Label26(1)", "F2", MakePickBox(Field::F2, "ComboDetails(8)")},
                       {"Label26(2)", "F3", MakePickBox(Field::F3, "ComboDetails(9)")},
                   });
}

QWidget* DetailsPanel::MakeTextBox(Field field, const QString& name) {
  auto* box = MakeNamed<QLineEdit>(name);
  // The limit also cuts a text that is set by code. A longer value in the entry is then shortened
  // on screen only, because Typed ignores changes made by ShowEntry.
  box->setMaxLength(FieldSize(field));
  connect(box, &QLineEdit::textChanged, this, [this, field](const QString& text) { Typed(field, text); });
  boxes_[field] = {box, [box](const QString& text) {
                     // Leaving an equal text alone keeps the cursor in place when EntryChanged
                     // arrives while the user is typing in this box.
                     if (box->text() == text) return;
                     box->setText(text);
                     box->setCursorPosition(0);
                   }};
  return box;
}

QWidget* DetailsPanel::MakePickBox(Field field, const QString& name) {
  auto* box = MakeNamed<PickBox>(name, pickLists_.Items(editor_.GetSide(), field), FieldSize(field));
  // This signal comes both from typing and from picking an item of the list, so one connection
  // covers the two.
  connect(box, &PickBox::editTextChanged, this, [this, field](const QString& text) { Typed(field, text); });
  boxes_[field] = {box, [box](const QString& text) {
                     if (box->currentText() != text) box->SetValue(text);
                   }};
  return box;
}

QWidget* DetailsPanel::MakeDateBox(Field field, const QString& name) {
  const auto kind = field == Field::TestTime ? DateBox::Kind::Time : DateBox::Kind::Date;
  auto* box = MakeNamed<DateBox>(name, services_.prompts, kind);
  // Value() keeps the blanks of a half-typed date, which the signal's own text lacks. After 1 and
  // 2 are typed the entry holds "12/__/____", not "12//".
  connect(box, &DateBox::textChanged, this, [this, field, box] { Typed(field, box->Value()); });
  // Left follows the box's own check, so the service dates are compared after an impossible date
  // has been emptied.
  if (field == Field::DateJoined || field == Field::DateLeft) {
    connect(box, &DateBox::Left, &editor_, &RecordEditor::CheckServiceDates);
  }
  boxes_[field] = {box, [box](const QString& text) {
                     if (box->Value() != text) box->SetValue(text);
                   }};
  return box;
}

QWidget* DetailsPanel::MakeNotesBox() {
  auto* box = MakeNamed<QPlainTextEdit>("TextNotes");
  // Otherwise the Tab key would put a tab into the notes and the keyboard could not move on.
  box->setTabChangesFocus(true);
  // The height hint is ignored, so the box gets the height its row has left, but never less than
  // three lines of text.
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  box->setMinimumHeight(3 * box->fontMetrics().height());
  connect(box, &QPlainTextEdit::textChanged, this, [this, box] { Typed(Field::Notes, box->toPlainText()); });
  boxes_[Field::Notes] = {box, [box](const QString& text) {
                            // Setting the text anew would move the cursor to the start and clear
                            // the undo history, so it is done for a real difference only.
                            if (box->toPlainText() != text) box->setPlainText(text);
                          }};
  return box;
}

QWidget* DetailsPanel::MakeSexRow() {
  // The order matters: index 0 is male and 1 female, here, in the handler below and in ShowEntry.
  // Chosen comes from clicks alone, so the handler needs no look at showing_.
  sex_ = new OptionRow({{"OptionMale", strings::kMale}, {"OptionFemale", strings::kFemale}});
  connect(sex_, &OptionRow::Chosen, this, [this](int index) {
    if (editor_.IsEditing()) editor_.Details().sex = index == 0 ? Sex::Male : Sex::Female;
  });
  return sex_;
}

// Changes made by ShowEntry must not come back as typing. A PickBox that is given a text not on
// its list first turns empty, and without showing_ that empty text would be written to the entry.
void DetailsPanel::Typed(Field field, const QString& text) {
  if (!showing_ && editor_.IsEditing()) editor_.Details()[field] = text;
}

void DetailsPanel::ShowEntry() {
  // The flag is put back on every way out, also when a call below throws.
  const QScopedValueRollback showing(showing_, true);
  const DetailsEntry& entry = editor_.Details();
  for (const Field field : EnumValues<Field, kFieldCount>()) {
    // A field without a widget has no show function either, and calling an empty std::function
    // throws.
    if (boxes_[field].widget) boxes_[field].show(entry[field]);
  }
  sex_->SetChoice(entry.sex == Sex::NotSpecified ? std::nullopt
                                                 : std::optional(entry.sex == Sex::Male ? 0 : 1));
}

// Reaches just the panel's own boxes. Extra rows are not in boxes_ and keep the lock that their
// side gave them.
void DetailsPanel::LockDetailFields() {
  for (const Field field : EnumValues<Field, kFieldCount>()) {
    if (boxes_[field].widget) SetLocked(boxes_[field].widget, IsLocked(field, editor_.Mode()));
  }
  SetLocked(sex_, !editor_.IsEditing());
}

}  // namespace selvanix::mirelton
