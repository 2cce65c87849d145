/*
 * Builds the main window around a Program and keeps it in step with the program's state. Each menu
 * or toolbar command calls into Program or TestControl, apart from a few that the window handles
 * itself, such as printing and closing. Program::Changed leads back to ShowState, which rereads
 * the whole state rather than tracking single changes. A timer feeds Program::Tick, and a close
 * request goes to the program, which may refuse it.
 */
#include "dualKX470/ui/main_window.h"

#include <utility>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "dualKX470/ui/about_dialog.h"
#include "dualKX470/ui/printed_page.h"
#include "platform/ui/appearance.h"
#include "platform/ui/widgets.h"

// Q_INIT_RESOURCE works only outside a namespace.
static void LoadIcons() { Q_INIT_RESOURCE(kx470_icons); }

namespace selvanix::kx470 {

MainWindow::MainWindow(Program& program, Prompts& prompts)
    : program_(program),
      prompts_(prompts),
      tests_(program.Tests()),
      view_(new AudiogramView(program.State().record, program.State().settings)) {
  // The icons must be registered before the first SvgIcon call, which is the window icon's.
  LoadIcons();
  setObjectName("MainWindow");
  setWindowIcon(SvgIcon("headphones"));
  setContextMenuPolicy(Qt::NoContextMenu);
  setCentralWidget(view_);
  BuildFileMenu();
  BuildTestMenu();
  BuildViewMenu();
  BuildMenuBarCommands();
  // The toolbar reuses the actions that the menu builders create, so it has to come after them.
  BuildToolbar();
  BuildStatusBar();
  resize(FitToScreen({1060, 700}));

  connect(&program_, &Program::Changed, this, &MainWindow::ShowState);
  // The queued connection closes the window from the event loop, after the code that emitted the
  // signal has returned.
  connect(&tests_, &TestControl::TestAccepted, this, &MainWindow::close, Qt::QueuedConnection);
  connect(&timer_, &QTimer::timeout, this, &MainWindow::Tick);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.start(kTick);
  // Nothing has been signalled yet, so the first state is shown by hand. It needs every action and
  // label to exist.
  ShowState();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // When the program refuses, the event is ignored, the window stays open and the timer keeps
  // running. Once it agrees, the ticks stop.
  event->setAccepted(program_.RequestClose(isMaximized()));
  if (event->isAccepted()) timer_.stop();
}

QAction* MainWindow::MakeCommand(const QString& name, const QString& text, std::function<void()> command,
                                 const Tool& tool) {
  auto* action = MakeNamed<QAction>(name, text, this);
  if (!tool.icon.isEmpty()) action->setIcon(SvgIcon(tool.icon));
  // With an empty caption or tip, Qt derives it from the action's text without the ampersand. The
  // run button relies on this: ShowState changes its text alone, and a fixed caption would hide
  // that.
  action->setIconText(tool.caption);
  action->setToolTip(tool.tip);
  // This signal comes from a user's choice and not from setChecked, so ShowState can tick an
  // action without running its command.
  connect(action, &QAction::triggered, this, std::move(command));
  return action;
}

void MainWindow::BuildFileMenu() {
  QAction* session = MakeCommand("Session", "&Session...", [this] { program_.StartSession(); });
  newStoreFile_ = MakeCommand("NewStoreFile", "&New...", [this] { program_.NewStoreFile(); },
                              {"new-store", "New", "New store file"});
  openStoreFile_ = MakeCommand("OpenStoreFile", "&Open Store...", [this] { program_.OpenStoreFile(); },
                               {"open-store", "Open", "Open store file"});
  print_ =
      MakeCommand("Print", "&Print",
                  [this] { PrintAudiogram(program_.State().record, program_.State().settings, prompts_); },
                  {"print", "Print", "Print audiogram"});
  QAction* exit = MakeCommand("Exit", "E&xit", [this] { close(); });
  // Only these two of the file commands wait for a test to end. The store commands follow
  // databaseMode in EnableCommands, and printing stays enabled.
  betweenTests_ << session << exit;

  QMenu* menu = menuBar()->addMenu("&File");
  menu->addActions({session, newStoreFile_, openStoreFile_, print_});
  menu->addSeparator();
  menu->addAction(exit);
}

void MainWindow::BuildTestMenu() {
  QAction* run = MakeCommand("RunTest", "&Run test...", [this] { tests_.StartTest(); }, {"run-test"});
  QAction* stop = MakeCommand("StopTest", "&Stop test", [this] { tests_.ConfirmAbortTest(); }, {"stop-test"});
  QAction* clear = MakeCommand("ClearReadings", "C&lear readings", [this] { tests_.ClearReadings(); });
  QAction* edit = MakeCommand("EditDetails", "&Edit details...", [this] { program_.EditPatientDetails(); });
  betweenTests_ << run << clear;
  duringTests_ << stop;

  QMenu* menu = menuBar()->addMenu("&Test");
  menu->addAction(run);
  BuildFrequencyMenu(menu->addMenu("&One frequency"));
  menu->addAction(stop);
  menu->addSeparator();
  menu->addActions({clear, edit});
  menu->addSeparator();
  BuildTestTypeItems(menu);
}

void MainWindow::BuildFrequencyMenu(QMenu* menu) {
  int index = 0;
  for (const Channel channel : kChannels) {
    // Parts the menu by ear, which works as long as kChannels lists the left ear's channels before
    // the right ear's.
    if (channel == Channel{Ear::Right, kFrequencies.front()}) menu->addSeparator();
    // The running index only makes the object names distinct. The command keeps its own copy of
    // the channel, since the loop variable is gone when it runs.
    retests_[channel] = MakeCommand(IndexedName("RetestFrequency", index++), ChannelName(channel),
                                    [this, channel] { tests_.RetestFrequency(channel); });
    menu->addAction(retests_[channel]);
  }
}

void MainWindow::BuildTestTypeItems(QMenu* menu) {
  // Both tables are looked up by TestType, so their entries have to keep the order of its values.
  constexpr EnumArray<TestType, const char*, 4> kTexts{{"&Bekesy", "&Computer", "&Manual", "Mi&xed"}};
  constexpr EnumArray<TestType, const char*, 4> kTips{{"Select Bekesy test", "Select Computer test",
                                                       "Select upload manual test",
                                                       "Select insert manual readings"}};
  auto* group = new QActionGroup(this);
  for (const TestType type : EnumValues<TestType, 4>()) {
    const QString name = TestTypeName(type);
    // An action group is exclusive by default, so ticking one test type unticks the one before.
    testTypes_[type] =
        group->addAction(MakeCommand(name, kTexts[type], [this, type] { tests_.SelectTestType(type); },
                                     {name.toLower(), name, kTips[type]}));
    testTypes_[type]->setCheckable(true);
    // In the menu the tick mark shows the choice. The icon is meant for the toolbar, which shares
    // the action.
    testTypes_[type]->setIconVisibleInMenu(false);
  }
  menu->addActions(group->actions());
  betweenTests_ << group->actions();
}

void MainWindow::BuildViewMenu() {
  const auto showDetail = [this] {
    program_.SetDetailView(true);
    QApplication::beep();
  };
  detail_ = MakeCommand("Detail", "&Detail", showDetail, {"detail", "Detail", "Show test detail"});
  audiogram_ = MakeCommand("Audiogram", "&Audiogram", [this] { program_.SetDetailView(false); },
                           {"audiogram", "Audiogram", "Show Audiogram"});
  auto* group = new QActionGroup(this);
  for (QAction* action : {detail_, audiogram_}) {
    // Detail and audiogram form an exclusive pair, so ShowState needs to tick only the one in
    // force.
    group->addAction(action)->setCheckable(true);
    action->setIconVisibleInMenu(false);
  }
  menuBar()->addMenu("&View")->addActions(group->actions());
}

void MainWindow::BuildMenuBarCommands() {
  QAction* options = MakeCommand("Options", "&Options", [this] { program_.EditOptions(); });
  QAction* pause = MakeCommand("Pause", "&Pause", [this] { tests_.Pause(); });
  QAction* about = MakeCommand("About", "&About", [this] { AboutDialog(this).exec(); });
  // Where the question mark is a shifted slash, the key works with or without Shift.
  about->setShortcuts({QKeySequence(Qt::Key_Question), QKeySequence(Qt::Key_Slash)});
  betweenTests_ << options;
  duringTests_ << pause;
  // These actions sit in the menu bar itself and run at a click, without opening a menu.
  menuBar()->addActions({options, pause, about});
}

void MainWindow::BuildToolbar() {
  // The choice falls at the click, not when the button is built, so one button serves both
  // purposes.
  const auto runOrStop = [this] { tests_.IsRunning() ? tests_.ConfirmAbortTest() : tests_.StartTest(); };
  runOrStop_ = MakeCommand("RunOrStop", {}, runOrStop, {.tip = "Run selected test"});

  auto* toolbar = MakeNamed<QToolBar>("Toolbar", this);
  toolbar->setMovable(false);
  toolbar->setIconSize({28, 28});
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  const QList<QList<QAction*>> groups{{newStoreFile_, openStoreFile_, print_},
                                      {runOrStop_},
                                      {testTypes_.begin(), testTypes_.end()},
                                      {detail_, audiogram_}};
  for (const QList<QAction*>& group : groups) {
    // The groups are compared by their contents. As they all differ, only the first goes without a
    // separator.
    if (group != groups.first()) toolbar->addSeparator();
    toolbar->addActions(group);
    // The toolbar creates a button when an action is added, so widgetForAction finds it only after
    // addActions.
    for (QAction* action : group) toolbar->widgetForAction(action)->setMinimumWidth(60);
  }
  addToolBar(toolbar);
}

void MainWindow::BuildStatusBar() {
  statusLabel_ = MakeLabel("Status");
  linkLabel_ = MakeLabel("Link");
  connectionLabel_ = MakeLabel("Connection");
  statusLabel_->setIndent(8);
  statusBar()->setSizeGripEnabled(false);
  // The numbers are stretch factors: beyond the labels' minimum sizes, the width is shared out as
  // a half, a sixth and a third. Permanent widgets are not covered by temporary messages.
  for (const auto& [label, sixths] : {std::pair(statusLabel_, 3), {linkLabel_, 1}, {connectionLabel_, 2}}) {
    statusBar()->addPermanentWidget(label, sixths);
  }
}

// A test keeps its pace behind a dialog. An identification waits, so that no test starts there unseen.
void MainWindow::Tick() {
  // A modal dialog's exec() runs its own event loop, in which the timer goes on firing. While no
  // test runs, those ticks are dropped here.
  if (tests_.IsRunning() || !QApplication::activeModalWidget()) program_.Tick();
}

void MainWindow::ShowState() {
  const ProgramState& state = program_.State();
  setWindowTitle(program_.Title());
  statusLabel_->setText(StatusText(state.indicators.status));
  linkLabel_->setText(program_.LinkText());
  connectionLabel_->setText(program_.ConnectionText());

  // The menu and the toolbar share this action, so hiding it removes Bekesy from both.
  testTypes_[TestType::Bekesy]->setVisible(state.settings.OffersBekesy());
  testTypes_[state.settings.selectedTestType]->setChecked(true);
  (state.settings.detailView ? detail_ : audiogram_)->setChecked(true);
  // The icon and the text both come from IsRunning, the same question that the button's command
  // asks at a click.
  runOrStop_->setIcon(SvgIcon(tests_.IsRunning() ? "stop-test" : "run-test"));
  runOrStop_->setText(tests_.IsRunning() ? "Stop" : "Run");
  EnableCommands();
  view_->ShowDebugLetter(state.indicators.debugLetter);
  // The view reads the record only when it paints, so new readings need a repaint. update() merely
  // schedules one, and several changes in a row can share it.
  view_->update();
}

void MainWindow::EnableCommands() {
  for (QAction* action : {newStoreFile_, openStoreFile_}) action->setEnabled(!program_.State().databaseMode);
  // as_const keeps the range loop from detaching the shared QList.
  for (QAction* action : std::as_const(betweenTests_)) action->setEnabled(!tests_.IsRunning());
  for (QAction* action : std::as_const(duringTests_)) action->setEnabled(tests_.IsRunning());
  // CanRetest looks at the frequency alone, so its left and right entries are enabled or disabled
  // together.
  for (const Channel channel : kChannels) retests_[channel]->setEnabled(tests_.CanRetest(channel.frequency));
}

}  // namespace selvanix::kx470
