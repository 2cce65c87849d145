/*
 * Lets the user copy or repair the open database file. Both buttons lead to WorkOnFile, which runs
 * the given work through the error log under a wait cursor and then asks the database itself how
 * things stand. With the file open the record browser is refreshed; with it closed the tab emits
 * DatabaseLost and leaves the browser alone.
 */
#include "mirelton/app/ui/backup_tab.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "mirelton/core/database_file.h"
#include "mirelton/core/file_choices.h"
#include "mirelton/patients/record_browser.h"
#include "mirelton/patients/ui/idle_only.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

BackupTab::BackupTab(const Services& services, RecordBrowser& browser)
    : services_(services), browser_(browser) {
  QPushButton* backup = MakeButton("CommandBackup", strings::kMakeBackup, this, &BackupTab::MakeBackup);
  QPushButton* repair = MakeButton("CommandRepair", strings::kRepairDatabase, this, &BackupTab::Repair);

  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignCenter);
  layout->setSpacing(20);
  for (QPushButton* button : {backup, repair}) {
    button->setMinimumSize(220, 44);
    EnableWhileIdle(button, services_.activity);
    layout->addWidget(button);
  }
}

void BackupTab::MakeBackup() {
  const std::optional<QString> path =
      ChooseFileToWrite(services_, {.filter = kDatabaseFileFilter,
                                    .folder = services_.programFolder.Path(),
                                    .fileName = QFileInfo(services_.database.Path()).fileName(),
                                    .defaultSuffix = "mdb"});
  // No path means the user backed out, so nothing is written and the browser is not refreshed.
  if (!path) return;
  WorkOnFile(" formconfig commandbackup_click:954", [&] { BackUpDatabase(services_.database, *path); });
}

void BackupTab::Repair() {
  WorkOnFile(" (formconfig commandrepair_click:954)", [this] { RepairDatabase(services_.database); });
}

// The file may be opened anew on the way, after which the register's rows are no longer where they were.
void BackupTab::WorkOnFile(const QString& context, const std::function<void()>& work) {
  services_.errors.Attempt(context, [&] {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor even when the work throws. Qt stacks override cursors, so one left
    // behind would go on showing.
    const auto restoreCursor = qScopeGuard(&QGuiApplication::restoreOverrideCursor);
    work();
  });
  // Asked after success and failure alike: a repair that fails but leaves the file open still ends
  // in a refresh.
  if (!services_.database.IsOpen()) {
    emit DatabaseLost();
    return;
  }
  browser_.Refresh();
}

}  // namespace selvanix::mirelton
