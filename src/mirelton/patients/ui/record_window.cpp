#include "mirelton/patients/ui/record_window.h"

#include <utility>

#include <QCloseEvent>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "mirelton/patients/renumbering.h"
#include "mirelton/patients/ui/form_change_pat_no.h"
#include "mirelton/patients/ui/page_frame.h"
#include "mirelton/patients/ui/register_dialogs.h"
#include "mirelton/patients/ui/register_grid.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// A text box claims Ctrl+A and Ctrl+E for moving its cursor, even when it is locked. While the user
// browses, they belong to the menus.
class MenuKeysFirst final : public QObject {
 public:
  MenuKeysFirst(QWidget* page, const RecordEditor& editor) : QObject(page), editor_(editor) {
    for (QWidget* box : page->findChildren<QWidget*>()) box->installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    return event->type() == QEvent::ShortcutOverride && !editor_.IsEditing();
  }

 private:
  const RecordEditor& editor_;
};

}  // namespace

RecordWindow::RecordWindow(const Services& services, RecordEditor& editor, Wording wording,
                           const PickLists& pickLists, const QList<DetailsPanel::ExtraRow>& extraRows,
                           QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      editor_(editor),
      wording_(std::move(wording)),
      browser_(services, editor),
      commands_(*this, services, editor, browser_),
      pages_(MakeNamed<QTabWidget>("TabStrip1")),
      grid_(MakeNamed<RegisterGrid>(editor.GetSide() == Side::Audiometry ? "DBGrid1" : "QDBGrid1", browser_)),
      details_(new DetailsPanel(services, editor, pickLists, extraRows)) {
  auto* registerPage = MakeNamed<QWidget>("Frame1(1)");
  (new QVBoxLayout(registerPage))->addWidget(grid_);
  pages_->addTab(registerPage, strings::kPageRegister);
  AddPage(strings::kPageDetails, details_);
  setCentralWidget(pages_);
  grid_->setFocus();

  statusBar()->setObjectName(editor.GetSide() == Side::Audiometry ? "StatusBar1" : "vStatusBar1");
  statusPanels_ = {MakeLabel("Patients"), MakeLabel("Records"), MakeLabel("StatusFilter"),
                   MakeLabel("StatusSort")};
  for (QLabel* panel : statusPanels_) {
    panel->setMinimumWidth(TwipsToPixels(2540));
    panel->setIndent(6);
    statusBar()->addWidget(panel);
  }
  PlaceOnScreen(this, {1100, 690});

  AddRecordCommands();
  AddRegisterDialogs(*this, services_);
  connect(pages_, &QTabWidget::currentChanged, this, &RecordWindow::ChangePage);
  connect(&commands_, &Commands::ToolButtonPressed, this,
          [this] { grid_->horizontalScrollBar()->setValue(0); });
  connect(&browser_, &RecordBrowser::ShownTestChanged, this, [this] {
    detailsNotice_ = DetailsNotice::OfModeAndTest;
    ShowShownTest();
  });
  // The browser, made before, has shown by now the test to which Cancel returns.
  connect(&editor_, &RecordEditor::Cancelled, this, [this] {
    detailsNotice_ = DetailsNotice::None;
    ShowShownTest();
  });
  connect(&browser_.GetRegister(), &Register::QueryChanged, this, &RecordWindow::UpdateStatusBar);
  connect(&editor_, &RecordEditor::ModeChanged, this, &RecordWindow::ShowMode);
  connect(&editor_, &RecordEditor::FieldWanted, this, [this](Field field) {
    ShowPage(DetailsPage);
    details_->Focus(field);
  });
  connect(&editor_, &RecordEditor::DetailsWanted, this, [this] { ShowPage(DetailsPage); });
  connect(&services_.activity, &Activity::Changed, this, &RecordWindow::BlockDuringJob);
}

// The pages and dialogs refer to members, which would otherwise go first.
RecordWindow::~RecordWindow() {
  pages_->disconnect(this);
  qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
  delete pages_;
}

void RecordWindow::ShowPage(int page) {
  const QScopedValueRollback byWindow(isShowingPage_, true);
  pages_->setCurrentIndex(page);
}

void RecordWindow::InsertTestFrom(const RecordBrowser& otherSide) {
  const std::optional<TestKey> shown = otherSide.ShownTest();
  if (!shown || editor_.IsEditing()) return;
  // A patient whom the register's filter leaves out gets a test as if they had none on this side.
  const bool isListed = browser_.ShowPatient(shown->patNo);
  editor_.BeginNewTest(*shown, OtherSide(editor_.GetSide()), isListed);
  insertedFrom_ = otherSide.ChosenRow();
  ShowShownTest();
  ShowPage(ResultsPage);
}

void RecordWindow::AddPage(const QString& caption, QWidget* content, EditNotice editNotice) {
  if (editNotice == EditNotice::None) pagesWithoutEditNotice_ << pages_->count();
  new MenuKeysFirst(content, editor_);
  pages_->addTab(MakeNamed<PageFrame>(IndexedName("Frame1", pages_->count() + 1), content), caption);
}

void RecordWindow::SetBrowseMenus(const QStringList& names) {
  browseMenus_ = names;
  ShowMode();
}

void RecordWindow::closeEvent(QCloseEvent* event) {
  event->setAccepted(
      !services_.activity.IsJobRunning() &&
      (!editor_.IsEditing() || services_.prompts.AskYesNo(wording_.confirmClose, strings::kExitTitle)));
}

void RecordWindow::AddRecordCommands() {
  using enum Commands::When;
  const auto withShownTest = [this](std::function<void(const TestKey&)> operation) {
    return [this, operation = std::move(operation)] {
      if (const std::optional<TestKey> test = browser_.ShownTest()) operation(*test);
    };
  };
  commands_.On("up", Browsing, [this] { browser_.MoveToRow(browser_.GetRegister().CurrentRow() - 1); });
  commands_.On("down", Browsing, [this] { browser_.MoveToRow(browser_.GetRegister().CurrentRow() + 1); });
  commands_.On("mnuAddPatient", Browsing, [this] {
    editor_.BeginNewPatient();
    ShowPage(DetailsPage);
    details_->Focus(Field::PatNo);
  });
  commands_.On(wording_.insertCommand, Browsing, withShownTest([this](const TestKey& test) {
                 editor_.BeginNewTest(test);
                 ShowPage(ResultsPage);
               }));
  commands_.On("mnuEditRecord", Browsing, withShownTest([this](const TestKey& test) {
                 detailsNotice_ =
                     currentPage_ == DetailsPage ? DetailsNotice::OfTest : DetailsNotice::OfModeAndTest;
                 editor_.BeginEdit(test);
                 ShowPage(DetailsPage);
                 details_->Focus(Field::PatNo);
               }));
  commands_.On("mnuPost", Editing, [this] { Save(); });
  commands_.On("mnuCancel", Editing, [this] { editor_.Cancel(); });
  commands_.On("mnuChangePatNo", Browsing, [this] { ChangePatNo(); });
  commands_.On("mnuDelete", Browsing, withShownTest([this](const TestKey& test) {
                 ChangeRecords([&] { return editor_.DeleteTest(test); }, [this] { ShowRegisterPage(); });
               }),
               " (" + wording_.errorContext + ":mnuDelete:954)");
  commands_.On("mnuDeletePatient", Browsing, withShownTest([this](const TestKey& test) {
                 ChangeRecords(
                     [&] {
                       editor_.DeletePatient(test.patNo);
                       return true;
                     },
                     [this] { ShowRegisterPage(); });
               }),
               " (" + wording_.errorContext + ":mnuDeletePatient:954)");
  commands_.On("mnuExit", Always, [this] { close(); });
}

// True when the change is made. Then, and also when the disk could not confirm it, `showFile` follows at
// once, before anything is told: the window is to show what the file holds, for the test shown may be gone,
// and a second go could make the change twice.
bool RecordWindow::ChangeRecords(const std::function<bool()>& change, const std::function<void()>& showFile) {
  try {
    const bool changed = change();
    if (changed) showFile();
    return changed;
  } catch (const Error& error) {
    if (error.Number() == ErrorNumber::WriteUnconfirmed) showFile();
    throw;
  }
}

void RecordWindow::ShowRegisterPage() {
  browser_.ShowRegister();
  ShowPage(RegisterPage);
}

// A date still in its box is left unchecked here: Save reads it, and says which one it cannot. A refusal
// leaves the window to the editor's signals.
void RecordWindow::Save() {
  ChangeRecords([this] { return editor_.Save(); }, [this] { ShowRegisterPage(); });
}

void RecordWindow::ChangePatNo() {
  const std::optional<TestKey> test = browser_.ShownTest();
  if (!test) return;
  FormChangePatNo dialog(
      services_, test->patNo,
      [this, oldPatNo = test->patNo](const QString& newPatNo) {
        return ChangeRecords([&] { return ChangePatientNo(services_.database, oldPatNo, newPatNo); },
                             [&] { ShowRenumbered(oldPatNo, newPatNo); });
      },
      this);
  dialog.exec();
}

// The audiogram register keeps its filter and order, and shows the patient only if it still lists them; the
// vision register is listed anew. A renumbering that the disk could not confirm may not have happened, and
// the patient is then shown under the old number.
void RecordWindow::ShowRenumbered(const QString& oldPatNo, const QString& newPatNo) {
  const bool keepsQuery = editor_.GetSide() == Side::Audiometry;
  browser_.ShowRegister(keepsQuery ? RegisterQuery(browser_.GetRegister().Query()) : RegisterQuery());
  browser_.ShowPatient(newPatNo, oldPatNo);
}

void RecordWindow::ChangePage(int page) {
  if (page == currentPage_) return;
  if (!isShowingPage_) browser_.ListIfUnlisted();
  if (std::exchange(detailsNotice_, DetailsNotice::OfModeAndTest) != DetailsNotice::OfModeAndTest)
    ShowShownTest();
  // A refused date is emptied, and must be retyped where it can be seen: an empty test date means today.
  if (currentPage_ == DetailsPage && !details_->CheckDates()) return ShowPage(DetailsPage);

  // The register is where the patient is changed, so the way there leads through Save.
  if (page == RegisterPage && editor_.IsEditing()) {
    ShowPage(currentPage_);
    if (services_.prompts.AskYesNo(wording_.saveFirst, wording_.saveFirstTitle)) commands_.Run("mnuPost");
    return;
  }
  currentPage_ = page;
  if (page == RegisterPage) grid_->setFocus();
  emit PageChanged(page);
}

void RecordWindow::ShowMode() {
  const bool editing = editor_.IsEditing();
  insertedFrom_.reset();
  if (editor_.Mode() != EditMode::Edit) detailsNotice_ = DetailsNotice::OfModeAndTest;
  for (const QString& name : std::as_const(browseMenus_)) commands_.Action(name)->setEnabled(!editing);
  for (const char* name : {"mnuPost", "mnuCancel"}) commands_.Action(name)->setEnabled(editing);
  if (editing && currentPage_ == RegisterPage) ShowPage(DetailsPage);
  ShowShownTest();
}

void RecordWindow::ShowShownTest() {
  using Notice = PageFrame::Notice;
  const std::optional<RegisterRow>& row = insertedFrom_ ? insertedFrom_ : browser_.ChosenRow();
  const Notice age = browser_.ResultIndex() == 0 ? Notice::LatestData : Notice::HistoricData;
  for (int page = DetailsPage; page < pages_->count(); ++page) {
    const bool isDetails = page == DetailsPage;
    const bool marksEditing = editor_.IsEditing() && !pagesWithoutEditNotice_.contains(page) &&
                              !(isDetails && detailsNotice_ == DetailsNotice::OfTest);
    const Notice browsing = isDetails && row && detailsNotice_ != DetailsNotice::None ? age : Notice::None;
    static_cast<PageFrame*>(pages_->widget(page))->SetNotice(marksEditing ? Notice::EditMode : browsing);
  }

  // A test can be started for a patient whom this register does not list yet.
  const bool isOfChosenPatient =
      row && (editor_.Mode() != EditMode::NewTest || editor_.Details()[Field::PatNo] == row->key.patNo);
  if (editor_.Mode() == EditMode::NewPatient) {
    setWindowTitle(wording_.newPatientTitle);
  } else if (isOfChosenPatient) {
    setWindowTitle(QString("%1 [ %2, %3 %4, on %5 ]")
                       .arg(wording_.title, row->key.patNo, row->cells[Column::Forenames],
                            row->cells[Column::Surname], row->cells[Column::LastTest]));
  } else {
    setWindowTitle(wording_.title);
  }
}

void RecordWindow::UpdateStatusBar() {
  const Register& patients = browser_.GetRegister();
  const auto& [patientCount, recordCount, filter, sort] = statusPanels_;
  int count = 0;
  services_.errors.Attempt(" (applyfilterandcount:954)", [&] { count = patients.PatientCount(); });
  patientCount->setText(strings::kPatients + (' ' + QString::number(count)));
  recordCount->setText(strings::kRecords + (' ' + QString::number(patients.RecordCount())));
  filter->setText(patients.Query().IsFiltered() ? strings::kFilterOn : strings::kFilterOff);
  sort->setText(strings::kSorted + patients.Query().sortCaption + ' ');
}

// The window itself stays enabled, or the job's own dialog would be disabled with it.
void RecordWindow::BlockDuringJob() {
  const bool blocked = services_.activity.IsJobRunning();
  menuBar()->setDisabled(blocked);
  pages_->setDisabled(blocked);
  for (auto* toolbar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) toolbar->setDisabled(blocked);
  blocked ? setCursor(Qt::BusyCursor) : unsetCursor();
}

}  // namespace selvanix::mirelton
