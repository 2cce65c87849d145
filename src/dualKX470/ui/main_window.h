/*
 * Declares the main window, which turns clicks into calls on a Program and shows the state that
 * results. The Build methods run once, from the constructor, and fill the action members;
 * ShowState and EnableCommands then keep these up to date.
 */
#pragma once

#include <functional>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include "dualKX470/program.h"
#include "dualKX470/ui/audiogram_view.h"

namespace selvanix::kx470 {

// The menus, toolbar, audiogram and status bar of a Program, and the timer that drives it.
class MainWindow final : public QMainWindow {
 public:
  MainWindow(Program& program, Prompts& prompts);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // What a command needs beyond its menu text. Empty parts are allowed.
  struct Tool {
    QString icon;
    QString caption;
    QString tip;
  };

  QAction* MakeCommand(const QString& name, const QString& text, std::function<void()> command,
                       const Tool& tool = {});
  void BuildFileMenu();
  void BuildTestMenu();
  void BuildFrequencyMenu(QMenu* menu);
  void BuildTestTypeItems(QMenu* menu);
  void BuildViewMenu();
  void BuildMenuBarCommands();
  void BuildToolbar();
  void BuildStatusBar();

  void Tick();
  void ShowState();
  void EnableCommands();

  // Held by reference, as is the test control taken from it, so the program must outlive the
  // window.
  Program& program_;
  Prompts& prompts_;
  TestControl& tests_;
  // Belongs to the window as its central widget, and refers to the program's record and settings.
  AudiogramView* view_;
  QTimer timer_;

  QAction* newStoreFile_ = nullptr;
  QAction* openStoreFile_ = nullptr;
  QAction* print_ = nullptr;
  QAction* runOrStop_ = nullptr;
  QAction* detail_ = nullptr;
  QAction* audiogram_ = nullptr;
  EnumArray<TestType, QAction*, 4> testTypes_{};
  PerChannel<QAction*> retests_;
  // Enabled only while no test runs; those in duringTests_ only while one does.
  QList<QAction*> betweenTests_;
  QList<QAction*> duringTests_;

  QLabel* statusLabel_ = nullptr;
  QLabel* linkLabel_ = nullptr;
  QLabel* connectionLabel_ = nullptr;
};

}  // namespace selvanix::kx470
