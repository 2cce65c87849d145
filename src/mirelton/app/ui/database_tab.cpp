/*
 * Shows the path of the database file and leads to changing the path, the password and the KX470's
 * port. Browse writes a new path to the settings file without touching the open database. The
 * password is handled by a separate dialog, whose DatabaseLost is passed on, and the port by
 * whoever listens to Kx470PortWanted.
 */
#include "mirelton/app/ui/database_tab.h"

#include <utility>

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

#include "mirelton/app/ui/form_password.h"
#include "mirelton/core/file_choices.h"
#include "mirelton/patients/ui/entry_boxes.h"
#include "mirelton/patients/ui/record_window.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

DatabaseTab::DatabaseTab(const Services& services, Settings& settings, User& user, RecordWindow& mainWindow,
                         std::function<Settings()> settingsToSave)
    : services_(services),
      settings_(settings),
      settingsToSave_(std::move(settingsToSave)),
      path_(MakeNamed<QLineEdit>("Text2", settings.databasePath)) {
  // Locked against typing, so that a new path comes in through Browse, which checks its ending and
  // asks first.
  SetLocked(path_, true);
  auto* browse = MakeNamed<QPushButton>("CommandBrowse", strings::kBrowse);
  auto* file = new QHBoxLayout;
  file->addWidget(path_);
  file->addWidget(browse);

  auto* password = MakeNamed<QPushButton>("Command1", strings::kChangePassword);
  QPushButton* port = MakeButton("Command2", strings::kSerialComPort, this, &DatabaseTab::Kx470PortWanted);
  auto* advanced = MakeNamed<QGroupBox>("Frame2", strings::kAdvancedSettings);
  auto* buttons = new QHBoxLayout(advanced);
  buttons->addWidget(password);
  buttons->addWidget(port);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeLabel("Da", strings::kDatabaseFile, path_));
  layout->addLayout(file);
  layout->addSpacing(16);
  layout->addWidget(advanced);
  layout->addStretch();

  connect(browse, &QPushButton::clicked, this, [this] {
    services_.errors.Attempt(" (formconfig commandbrowse_click:954)", [this] { Browse(); });
  });
  connect(password, &QPushButton::clicked, this, [this, &user, &mainWindow] {
    services_.prompts.Warn(strings::kNoteThePassword, strings::kPasswordWarningTitle);
    auto* dialog = ShowModeless<FormPassword>(mainWindow, services_, user, mainWindow.Browser());
    // The unique connection keeps DatabaseLost from being passed on twice if ShowModeless hands
    // back a dialog that is already connected.
    connect(dialog, &FormPassword::DatabaseLost, this, &DatabaseTab::DatabaseLost, Qt::UniqueConnection);
  });
}

// The open database stays as it is. The chosen one is opened, or created, at the next start.
void DatabaseTab::Browse() {
  const std::optional<QString> path =
      services_.prompts.ChooseFileToOpen({.filter = kDatabaseFileFilter,
                                          .folder = services_.programFolder.Path(),
                                          .defaultSuffix = "mdb",
                                          .mustExist = false});
  if (!path) return;
  // The suffix above is only a default and the file need not exist, so a name such as "clinic.txt"
  // can get this far. The throw ends in the Attempt around Browse, before anything has changed.
  if (!IsDatabasePath(*path)) {
    throw Error(ErrorNumber::UnrecognisedDatabase, "The name of a database file must end in .mdb.");
  }
  if (!services_.prompts.AskOkCancel(*path + strings::kWillBeDefaultDatabase, strings::kChangeDatabaseTitle))
    return;

  // Starts from settingsToSave_ rather than settings_, which may hold scheme ticks that the user
  // has not confirmed yet.
  Settings changed = settingsToSave_();
  changed.databasePath = *path;
  SaveSettings(changed, services_.programFolder);
  // Follows the write, so that a SaveSettings that throws leaves both the settings and the box on
  // the old path.
  settings_.databasePath = *path;
  path_->setText(*path);
}

}  // namespace selvanix::mirelton
