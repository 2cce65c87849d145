#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

// Each side has two patients, each with two tests of that side only.
class WindowCommands : public RunningMirelton {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    for (const char* date : {"01/03/2009", "01/03/2010"}) {
      AddVisionTest(GetServices(), "V1", date);
      AddVisionTest(GetServices(), "V2", date);
      AddAudiogram("A1", date);
      AddAudiogram("A2", date);
    }
  }

  // What a command could change behind the user's back: the record, the patient, the page, the stored
  // data and the windows that are shown.
  QStringList State(RecordWindow& window) {
    QStringList shown;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible()) shown << widget->objectName();
    }
    std::ranges::sort(shown);
    return QStringList{window.windowTitle(), TextOf(window, "TextField(1)"), TextOf(window, "Frame1(2)"),
                       QString::number(window.CurrentPage()), shown.join(' ')} +
           Dump(GetDatabase());
  }
};

// Otherwise a command chosen while a record is open could take another patient's data into it, or show
// another patient under it. These act on the open record, or leave it only by asking.
TEST_F(WindowCommands, NoOtherCommandTouchesTheOpenRecordOrTheRegisterInAnyEditMode) {
  const QStringList onTheOpenRecord{"mnuPost",       "mnuCancel", "mnuExit",         "mnuAudiology",
                                    "Questions",     "mnuTest",   "mnuGetData",      "mnuImportM3_1",
                                    "mnuBatchPrint", "mnuAbout",  "mnuInsertAverage"};
  struct Side {
    RecordWindow& window;
    QString insert;
  };
  Press(Window(), "mnuVision");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Vision()));
  for (const auto& [window, insert] :
       {Side{Vision(), "mnuInsertVision"}, Side{Window(), "mnuInsertResults"}}) {
    for (const QString& entry : {QString("mnuAddPatient"), insert, QString("mnuEditRecord")}) {
      Press(window, entry);
      Type(window, "TextField(1)", "Kept");
      const QStringList before = State(window);
      ASSERT_EQ(before[2], "Edit Mode") << entry.toStdString();
      for (QAction* action : CommandsOf(window)) {
        if (onTheOpenRecord.contains(action->data().toString())) continue;
        action->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(State(window), before) << entry.toStdString() << ", " << action->objectName().toStdString();
      }
      Press(window, "mnuCancel");
    }
    // The vision window goes first, and closes to give the audiogram window back.
    Vision().close();
  }
}

// No command of either window acts while a job runs, not even one that acts in every edit mode.
TEST_F(WindowCommands, NoCommandActsWhileAJobRuns) {
  Press(Window(), "mnuVision");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Vision()));
  for (RecordWindow* window :
       {static_cast<RecordWindow*>(&Vision()), static_cast<RecordWindow*>(&Window())}) {
    const Activity::Scope job(GetServices().activity, Activity::Kind::Job);
    EXPECT_FALSE(window->menuBar()->isEnabled() || window->findChild<QToolBar*>()->isEnabled());
    const QStringList before = State(*window);
    for (QAction* action : CommandsOf(*window)) {
      action->trigger();
      QCoreApplication::processEvents();
      EXPECT_EQ(State(*window), before) << action->objectName().toStdString();
    }
  }
}

// A removal takes, after a Yes, the shown test or the shown patient's tests of the window's side, and no
// other patient's rows.
TEST_F(WindowCommands, RemovalsTakeOnlyWhatIsShownAndOnlyOnYes) {
  struct Removal {
    QString command;
    QString question;
    int testsLeft;
  };
  const QList<Removal> removals{{"mnuDelete", "Pat No %1 on", 1}, {"mnuDeletePatient", "Pat No:  %1?", 0}};
  const auto sweep = [&](RecordWindow& window, const QString& tests) {
    for (const auto& [command, question, testsLeft] : removals) {
      for (const Answer answer : {Answer::No, Answer::Yes}) {
        Press(window, "down");
        const QString shown = TextOf(window, "TextField0");
        const auto others = [&] {
          QStringList rows;
          for (const char* patNo : {"A1", "A2", "V1", "V2"}) {
            if (patNo != shown) rows << Dump(GetDatabase(), patNo);
          }
          return rows;
        };
        const QStringList before = others();
        const qsizetype testsBefore = Rows("PatNo", tests + " WHERE PatNo = '" + shown + "'").size();
        prompts.Expect(question.arg(shown), answer);
        Press(window, command);
        EXPECT_EQ(others(), before) << command.toStdString();
        EXPECT_EQ(Rows("PatNo", tests + " WHERE PatNo = '" + shown + "'").size(),
                  answer == Answer::Yes ? testsLeft : testsBefore)
            << command.toStdString();
      }
    }
  };
  Press(Window(), "mnuVision");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Vision()));
  sweep(Vision(), "VisionTest");
  Vision().close();
  sweep(Window(), "TestDetails");
}

// A window left open beside the register takes no step on it while a record is open there: its buttons wait
// for the user to save or cancel.
TEST_F(WindowCommands, TheWindowsBesideTheRegisterWaitWhileARecordIsOpen) {
  struct Opened {
    QString command;
    QString window;
    QStringList buttons;
  };
  const QList<Opened> windows{
      {"mnuFind", "FormFind", {"CommandFind"}},
      {"mnuSort", "FormSort", {"CommandOK"}},
      {"mnuFilter", "FormFilter", {"CommandCurrent", "CommandClear", "CommandApply", "Command1(0)"}},
      {"mnuBatchPrint", "FormBatchPrint", {"CommandOK"}},
      {"ImportHarnock", "FormImport", {"Command2"}},
  };
  for (const auto& [command, name, buttons] : windows) {
    Press(Window(), command);
    const auto* dialog = Find<QDialog>(Window(), name);
    const auto enabled = [&] {
      QStringList names;
      for (const QString& button : buttons) {
        if (Find(*dialog, button)->isEnabled()) names << button;
      }
      return names;
    };
    EXPECT_EQ(enabled(), buttons) << name.toStdString();
    for (const char* entry : {"mnuAddPatient", "mnuInsertResults", "mnuEditRecord"}) {
      Press(Window(), entry);
      EXPECT_THAT(enabled(), testing::IsEmpty()) << name.toStdString() << ", " << entry;
      Press(Window(), "mnuCancel");
    }
    EXPECT_EQ(enabled(), buttons) << name.toStdString();
  }
}

}  // namespace
}  // namespace selvanix::mirelton
