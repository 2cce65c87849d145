/*
 * Installs the program's data into a folder, starts the application on it with the login filled
 * in, and helps tests to list a window's commands and to add records.
 */
#include "support/mirelton/app/running_mirelton.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "platform/text_files.h"

namespace selvanix::mirelton {

RunningMirelton::RunningMirelton() {
  Install(SourceFolder("data"), folder);
  WriteLines(folder.File("mirelton5.ini"), {"mirelton5.mdb", "HSE2006"});
}

bool RunningMirelton::Start(const QString& password) {
  // Destroys the old application before the new one is built; the assignment alone would have both
  // alive on the same folder for a while.
  application.reset();
  application =
      std::make_unique<Application>(Environment{folder, prompts, clock, launcher, *serialPort, lcid});
  // Comes before Start because the handler must be in place when the login dialog opens.
  LogInWith(password);
  return application->Start() && QTest::qWaitForWindowActive(&Window());
}

void LogInWith(const QString& password) {
  WhenDialogOpens("FormLogin", [password](QWidget& login) {
    Type(login, "Text2", "Nurse Patel");
    Type(login, "Text1", password);
    Press(login, "Command1");
  });
}

QList<QAction*> CommandsOf(const RecordWindow& window) {
  QList<QAction*> actions = window.menuBar()->actions() + window.findChild<QToolBar*>()->actions();
  QList<QAction*> commands;
  // Menus are opened up level by level, with their entries put at the end of the queue. An action
  // that is both in a menu and on the toolbar is listed twice.
  while (!actions.isEmpty()) {
    QAction* action = actions.takeFirst();
    if (const QMenu* menu = action->menu()) {
      actions << menu->actions();
    } else if (!action->isSeparator()) {
      commands << action;
    }
  }
  return commands;
}

TestKey RunningMirelton::AddAudiogram(const QString& patNo, const QString& date, int level,
                                      const std::function<void(AudiogramEditor&)>& change) {
  // The qualifier is needed because this method's own name hides the free function. Settings are
  // read anew from the folder at each call.
  TestKey key = mirelton::AddAudiogram(GetServices(), LoadSettings(folder), patNo, date, level, change);
  // Sent after the record is added, so that whoever listens can already find it.
  emit GetServices().activity.RecordsChanged();
  return key;
}

}  // namespace selvanix::mirelton
