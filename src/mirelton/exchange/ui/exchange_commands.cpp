/*
 * Connects the audiogram window's commands to instrument runs, to the register's CSV file and to
 * the import window for other programs' data. A run goes through RunForRecord(), which first gets
 * a record open for the result. While it lasts, signals from the runs can minimise the window and
 * later bring it back.
 */
#include "mirelton/exchange/ui/exchange_commands.h"

#include <QAction>
#include <QPointer>

#include "mirelton/exchange/register_csv.h"
#include "mirelton/exchange/ui/form_comm_port.h"
#include "mirelton/patients/register_export.h"
#include "mirelton/patients/register_import.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

using enum Commands::When;

// The runs keep working with the port built just before them, so port_ must stay declared ahead of
// runs_: members are built in the order of their declaration.
ExchangeCommands::ExchangeCommands(RecordWindow& window, const Services& services, Settings& settings,
                                   AudiogramEditor& editor, Launcher& launcher, SerialPort& rb470Port)
    : window_(window),
      services_(services),
      settings_(settings),
      editor_(editor),
      port_(services, settings),
      runs_(services, settings, editor, port_, launcher, rb470Port) {
  AddTestCommands();
  AddFileCommands();
}

void ExchangeCommands::ChangeComPort(QWidget* parent) { FormCommPort(services_, port_, parent).exec(); }

void ExchangeCommands::AddTestCommands() {
  Commands& commands = window_.GetCommands();
  commands.On("mnuTest", Always, [this] { LaunchTest(); });
  commands.On("mnuGetData", Always, [this] { RunForRecord(InstrumentRuns::Run::Download); });
  commands.On(
      "mnuSendData", Browsing, [this] { runs_.SendData(window_.Browser().GetRegister()); }, " (SenData:954)");

  connect(&runs_, &InstrumentRuns::StepAside, this, &ExchangeCommands::StepAside);
  connect(&runs_, &InstrumentRuns::ComeBack, this, &ExchangeCommands::ComeBack);
  connect(&runs_, &InstrumentRuns::RegisterReceived, this,
          [this] { window_.ShowPage(RecordWindow::RegisterPage); });
}

void ExchangeCommands::AddFileCommands() {
  Commands& commands = window_.GetCommands();
  commands.On("mnuExport", Browsing, [this] {
    const std::optional<QString> path = ChooseExportFile(services_, "Exportdata.csv");
    if (!path) return;
    // The scope lasts to the end of the handler, so the return to the first row is still part of
    // the job. It begins only once a path is chosen, and a failed export leaves the browser where
    // it is.
    const Activity::Scope running(services_.activity, Activity::Kind::Job);
    if (ExportRegisterAsCSV(services_, window_.Browser().GetRegister(), RegisterForm::Full, *path)) {
      window_.Browser().ReturnToFirstRow();
    }
  });
  commands.On("mnuImportFile", Browsing, [this] {
    // The import runs as a job of its own and reports its own failures, so no scope is opened here
    // and the result is dropped.
    if (const std::optional<QString> path = ChooseImportFile(services_))
      ImportFile(services_, settings_, *path);
  });
  commands.On("mnuImportM3_1", Always, [this] { ImportOldVersion(); });

  // No menu item leads to this one.
  commands.On("ImportHarnock", Always, [this] { ShowImport(FormImport::Source::Harnock); });
  // The action is added to the window itself, since a shortcut works only if its action belongs to
  // a widget. Pressing it goes through the command registered above.
  auto* key = MakeNamed<QAction>("ImportHarnock", &window_);
  key->setShortcut(Qt::CTRL | Qt::Key_R);
  window_.addAction(key);
  connect(key, &QAction::triggered, this, [&commands] { commands.Run("ImportHarnock"); });
}

void ExchangeCommands::LaunchTest() {
  // A launch is refused while an existing record is being edited; other modes go on to
  // RunForRecord().
  if (editor_.Mode() != EditMode::Edit) return RunForRecord(InstrumentRuns::Run::Launch);
  services_.prompts.Tell(strings::kTestNotAllowed, strings::kTestErrorTitle);
}

// The result needs an open record to go into.
void ExchangeCommands::RunForRecord(InstrumentRuns::Run run) {
  // A shown test receives the results itself; with none shown, a patient is added. Either command
  // may end without an open record, so the editor is asked again before the run starts.
  window_.GetCommands().Run(window_.Browser().ShownTest() ? "mnuInsertResults" : "mnuAddPatient");
  if (!editor_.IsEditing() || !editor_.CheckPatNoInUse()) return;

  // The focused widget may be destroyed during the run, which the guarded pointer notices. The
  // focus goes back only if the record is still being edited.
  const QPointer<QWidget> focus = window_.focusWidget();
  runs_.LaunchorGet(run);
  if (focus && editor_.IsEditing()) focus->setFocus();
}

void ExchangeCommands::StepAside() {
  // Remembered so that a maximised window comes back maximised. This must happen before
  // minimising, which changes the state.
  stateBeforeRun_ = window_.windowState();
  window_.showMinimized();
}

void ExchangeCommands::ComeBack() {
  window_.setWindowState(stateBeforeRun_);
  window_.raise();
  window_.activateWindow();
}

void ExchangeCommands::ImportOldVersion() {
  Prompts& prompts = services_.prompts;
  // No imports without a baseline. Yes followed by OK imports with one, and Yes followed by Cancel
  // imports nothing.
  if (!prompts.AskYesNo(strings::kAskCreateBaseline, strings::kCreateBaselineTitle)) {
    ShowImport(FormImport::Source::OldVersion);
  } else if (prompts.AskOkCancel(strings::kSortImportFile, strings::kSortImportTitle)) {
    ShowImport(FormImport::Source::OldVersionWithBaseline);
  }
}

void ExchangeCommands::ShowImport(FormImport::Source source) {
  // Setting the source also makes Start usable again in a window that has already served.
  ShowModeless<FormImport>(window_, services_, settings_)->SetSource(source);
}

}  // namespace selvanix::mirelton
