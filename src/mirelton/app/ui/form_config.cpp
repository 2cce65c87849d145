/*
 * Puts the settings tabs into one dialog, passes their signals on and decides what each way of
 * leaving it keeps. OK takes a typed port, saves the two text files and keeps the schemes; Cancel
 * drops the text edits and restores the schemes; the close box drops the text edits but keeps the
 * schemes. All three end by asking for the RB470's link again if its series needs one. Show reads
 * the text files afresh each time the window comes up from hidden.
 */
#include "mirelton/app/ui/form_config.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mirelton/app/ui/analysis_tab.h"
#include "mirelton/app/ui/backup_tab.h"
#include "mirelton/app/ui/connection_tab.h"
#include "mirelton/app/ui/database_tab.h"
#include "mirelton/app/ui/text_file_tab.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

constexpr TextFileTab::Subject kQuestions{.fileName = kQuestionFile,
                                          .backupName = "questions.bkp",
                                          .editorName = "Text1",
                                          .buttonName = "CommandEdit",
                                          .askBackup = strings::kAskQuestionnaireBackup,
                                          .askBackupTitle = strings::kQuestionnaireBackupTitle};

constexpr TextFileTab::Subject kPickLists{.fileName = kPickListFile,
                                          .backupName = "patdetails.bkp",
                                          .editorName = "TextPatDetails",
                                          .buttonName = "CommandEditPatDetails",
                                          .askBackup = strings::kAskPatDetailsBackup,
                                          .askBackupTitle = strings::kPatDetailsBackupTitle};

}  // namespace

FormConfig::FormConfig(const Services& services, const Subjects& subjects, SerialPort& serialPort,
                       RecordWindow& window)
    : QDialog(&window),
      services_(services),
      questions_(subjects.questions),
      tabs_(MakeNamed<QTabWidget>("TabStrip1")),
      questionsTab_(new TextFileTab(services, kQuestions)),
      analysisTab_(new AnalysisTab(services, subjects.settings, window)),
      connectionTab_(new ConnectionTab(services, subjects.settings.rb470, serialPort)),
      pickListsTab_(new TextFileTab(services, kPickLists)) {
  NameDialog(this, "FormConfig", strings::kConfigurationTitle);

  // The callback reaches analysisTab_, which the initialiser list has already made. It is called
  // later, when Browse saves.
  auto* databaseTab = new DatabaseTab(services, subjects.settings, subjects.user, window,
                                      [this] { return SettingsToSave(); });
  auto* backupTab = new BackupTab(services, window.Browser());
  const std::pair<QWidget*, QString> tabs[] = {
      {backupTab, strings::kPageBackupRepair},    {databaseTab, strings::kPageDatabaseSetup},
      {questionsTab_, strings::kPageQuestions},   {analysisTab_, strings::kPageTestAnalysis},
      {connectionTab_, strings::kPageConnection}, {pickListsTab_, "Patient Options"},
  };
  tabs_->setUsesScrollButtons(false);
  for (const auto& [tab, caption] : tabs) {
    // Numbers the tabs from 1 in the order of the table, so backup gets 1 and the pick lists get
    // 6.
    tab->setObjectName(IndexedName("Frame1", tabs_->count() + 1));
    tabs_->addTab(tab, caption);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(MakeDialogButtons(this, {"CommandOK", strings::kOk}, {"CommandCanel", strings::kCancel}));
  resize(FitToScreen(sizeHint().expandedTo({660, 400})));

  connect(databaseTab, &DatabaseTab::Kx470PortWanted, this, &FormConfig::Kx470PortWanted);
  connect(databaseTab, &DatabaseTab::DatabaseLost, this, &FormConfig::DatabaseLost);
  connect(backupTab, &BackupTab::DatabaseLost, this, &FormConfig::DatabaseLost);
  connect(analysisTab_, &AnalysisTab::ChartSettingsChanged, this, &FormConfig::ChartSettingsChanged);
  connect(connectionTab_, &ConnectionTab::SeriesChanged, this, &FormConfig::Rb470SeriesChanged);
  connect(connectionTab_, &ConnectionTab::LinkResetWanted, this, &FormConfig::Rb470LinkResetWanted);
}

void FormConfig::Show() {
  // A reload while the window is open would replace text that is being edited. Each file has its
  // own Attempt, so that one that fails does not keep the other from loading.
  if (!isVisible()) {
    for (TextFileTab* tab : {questionsTab_, pickListsTab_}) {
      services_.errors.Attempt(" (formconfig form_load:954)", [tab] { tab->Load(); });
    }
  }
  ShowInFront(this);
}

void FormConfig::ShowConnectionTab() {
  tabs_->setCurrentWidget(connectionTab_);
  Show();
}

void FormConfig::ListComPorts() { connectionTab_->ListComPorts(); }

Settings FormConfig::SettingsToSave() const { return analysisTab_->SettingsToSave(); }

void FormConfig::accept() {
  // The steps that can fail come first: a bad port or a failed save leaves the window open with
  // the schemes not yet kept. A questions file saved before the pick lists fail stays saved.
  if (!connectionTab_->TakePort()) return;
  if (!services_.errors.Attempt(" (formconfig commandok_click:954)", [this] { SaveTextFiles(); })) return;
  KeepSettings();
  QDialog::accept();
}

void FormConfig::reject() {
  DiscardTextFiles();
  analysisTab_->RestoreSchemes();
  // Cancel does not undo the choice of a port.
  connectionTab_->ResetLinkIfListening();
  QDialog::reject();
}

// The user may have been away to plug in a cable. A running job may be using the port, or be about to.
void FormConfig::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // ActivationChange comes when the window loses activation as well as when it gains it, hence the
  // isActiveWindow test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !services_.activity.IsJobRunning()) {
    emit PortListWanted();
  }
}

// Unlike Cancel, the close box keeps the schemes.
void FormConfig::closeEvent(QCloseEvent* event) {
  // QDialog's own closeEvent would call reject and so undo the schemes, which is why it is not
  // called here. Accepting the event is enough to let Qt hide the window.
  DiscardTextFiles();
  KeepSettings();
  event->accept();
}

void FormConfig::SaveTextFiles() {
  // questions_ refers to the caller's texts, so the questions read back here replace them for the
  // running program. The pick lists are not read again, which is why the user is told to exit.
  if (questionsTab_->Save()) questions_ = LoadQuestions(services_.programFolder);
  if (pickListsTab_->Save()) {
    services_.prompts.Tell(
        "The patient details file has been edited. For these changes to take effect please exit the program",
        "Patient Details File");
  }
}

void FormConfig::DiscardTextFiles() {
  // Locking is enough here: both callers go on to hide the window, and the next Show reads the
  // files again.
  for (TextFileTab* tab : {questionsTab_, pickListsTab_}) tab->Lock();
}

void FormConfig::KeepSettings() {
  analysisTab_->KeepSchemes();
  // Listing the ports leaves the link closed, and a series that sends unasked would then go
  // unheard. Must stay last in OK's path too, after TakePort has settled the port.
  connectionTab_->ResetLinkIfListening();
}

}  // namespace selvanix::mirelton
