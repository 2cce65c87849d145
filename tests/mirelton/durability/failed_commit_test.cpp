#include <QAction>
#include <QTest>

#include "failing_disk.h"
#include "mirelton/audiometry/audiogram_editor.h"
#include "support/mirelton/app/running_mirelton.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// T1 has two tests of one moment on each side, told apart by their examiner, and is first in both registers.
class FailedCommit : public RunningMirelton {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    AddAudiogram("A1", "01/03/2010");
    for (const char* examiner : {"Ash", "Birch"}) {
      AddAudiogram("T1", "01/03/2012", 10,
                   [examiner](AudiogramEditor& e) { e.Details()[Field::Examiner] = examiner; });
      AddVisionTest(GetServices(), "T1", "01/03/2012",
                    [examiner](VisionEditor& e) { e.Details()[Field::Examiner] = examiner; });
    }
    emit GetServices().activity.RecordsChanged();
  }

  RecordWindow& Open(Side side) {
    if (side == Side::Audiometry) return Window();
    Press(Window(), "mnuVision");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Vision()));
    return Vision();
  }

  QStringList Examiners(Side side) {
    return Rows("Examiner", TablesOf(side).details + " WHERE PatNo = 'T1' ORDER BY DateofTest, rowid");
  }
};

// Save does not store the test a second time: the window is in browse mode, showing the test from the file.
TEST_F(FailedCommit, StoresOnceASaveThatTheDiskWroteBeforeItsLastSyncFailed) {
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    SCOPED_TRACE(side == Side::Audiometry ? "audiometry" : "vision");
    RecordWindow& window = Open(side);
    Press(window, side == Side::Audiometry ? "mnuInsertResults" : "mnuInsertVision");
    Type(window, "ComboDetails(4)", "Cedar");
    if (side == Side::Audiometry) prompts.Expect("Audiogram is blank", Answer::Yes);
    {
      const FailingSync sync;
      Press(window, "Post");
      EXPECT_TRUE(sync.HasFailed());
    }
    EXPECT_FALSE(Find<QAction>(window, "mnuPost")->isEnabled());
    window.GetCommands().Run("mnuPost");
    EXPECT_THAT(Examiners(side), ElementsAre("Ash", "Birch", "Cedar"));
    EXPECT_EQ(window.CurrentPage(), RecordWindow::RegisterPage);
    EXPECT_EQ(TextOf(window, "ComboDetails(4)"), "Cedar");
  }
}

// Of two tests of one moment, the one shown goes, and the window shows the other: a second Delete is of the
// test that it shows.
TEST_F(FailedCommit, DeletesOnceATestThatTheDiskDeletedBeforeItsLastSyncFailed) {
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    SCOPED_TRACE(side == Side::Audiometry ? "audiometry" : "vision");
    RecordWindow& window = Open(side);
    const QString shown = TextOf(window, "ComboDetails(4)");
    const QString other = shown == "Ash" ? "Birch" : "Ash";
    prompts.Expect("Pat No T1 on 01/03/2012 09:00:00 ?", Answer::Yes);
    {
      const FailingSync sync;
      Press(window, "Delete");
      EXPECT_TRUE(sync.HasFailed());
    }
    EXPECT_THAT(Examiners(side), ElementsAre(other));
    EXPECT_EQ(window.CurrentPage(), RecordWindow::RegisterPage);
    EXPECT_EQ(TextOf(window, "ComboDetails(4)"), other);
  }
}

// Each is done once and told as done; the window browses and shows what the file holds.
TEST_F(FailedCommit, DoesOnceEachChangeThatTheDiskWroteBeforeItsLastSyncFailed) {
  struct Case {
    const char* name;
    Side side;
    std::function<void(RecordWindow& window)> change;
    std::function<void(RecordWindow& window)> check;
  };
  const Case cases[] = {
      {"questionnaire", Side::Audiometry,
       [this](RecordWindow& window) {
         Press(window, "mnuEditRecord");
         Press(window, "Questions");
         Press(*Find(window, "FormQuestion"), "CommandYes");
         Press(window, "Post");
       },
       [this](RecordWindow& /*window*/) {
         EXPECT_THAT(Rows("[Q 1]", "TestQuestions WHERE PatNo = 'T1'"),
                     testing::UnorderedElementsAre("0", "1"));
       }},
      {"new number", Side::Audiometry,
       [](RecordWindow& window) {
         WhenDialogOpens("FormChangePatNo", [](QWidget& dialog) {
           Type(dialog, "TextNewPatNo", "Z9");
           Press(dialog, "CommandOK");
         });
         Press(window, "mnuChangePatNo");
       },
       [this](RecordWindow& window) {
         EXPECT_THAT(Rows("PatNo", "PatDetails ORDER BY PatNo"), ElementsAre("A1", "Z9"));
         EXPECT_EQ(TextOf(window, "TextField0"), "Z9");
       }},
      {"vision edit", Side::Vision,
       [](RecordWindow& window) {
         Press(window, "Edit");
         Type(window, "ComboDetails(4)", "Cedar");
         Press(window, "Post");
       },
       [this](RecordWindow& window) {
         EXPECT_THAT(Rows("Examiner", "VisionDetails"), testing::UnorderedElementsAre("Ash", "Cedar"));
         EXPECT_EQ(TextOf(window, "ComboDetails(4)"), "Cedar");
       }},
      {"patient", Side::Vision,
       [this](RecordWindow& window) {
         prompts.Expect("delete ALL the data for Pat No:  Z9", Answer::Yes);
         prompts.Expect("Audiograms exist for this Patient. These will not be deleted");
         Press(window, "mnuDeletePatient");
       },
       [this](RecordWindow& window) {
         EXPECT_THAT(Rows("PatNo", "VisionDetails"), testing::IsEmpty());
         EXPECT_EQ(TextOf(window, "TextField0"), "");
       }},
  };
  for (const auto& [name, side, change, check] : cases) {
    SCOPED_TRACE(name);
    RecordWindow& window = Open(side);
    {
      const FailingSync sync;
      change(window);
      EXPECT_TRUE(sync.HasFailed());
    }
    EXPECT_FALSE(Find<QAction>(window, "mnuPost")->isEnabled());
    check(window);
  }
}

// When the disk cannot even tell, the user is told so, and the window, in browse mode, lists the file anew,
// which it cannot read while the disk fails: it does not go on showing what may be gone, nor keeps the record
// to be saved a second time.
TEST_F(FailedCommit, TellsOfAChangeThatTheDiskCouldNotConfirm) {
  const auto unread = [](const QString& context) {
    return "disk I/O error Error No: 57 (" + context + ":954)";
  };
  const auto unconfirmed = [](const QString& context) {
    return "could not tell whether the change was written Error No: 4002 (" + context +
           ":954)\nThe change may or may not have been stored: look at the records before making it again.";
  };
  const QStringList relisted{unread("applyfilterandcount"), unread("setpatientlistquery")};
  struct Case {
    const char* command;
    std::function<void()> prepare;
    QStringList told;
  };
  const Case cases[] = {
      {"Post",
       [this] {
         Press(Window(), "mnuInsertResults");
         prompts.Expect("Audiogram is blank", Answer::Yes);
       },
       relisted + QStringList{unconfirmed("mnupost_click")}},
      {"Delete",
       [this] { prompts.Expect("Are you sure you want to delete this Audiogram: Pat No T1", Answer::Yes); },
       relisted + QStringList{unconfirmed("formmain:mnuDelete")}},
      {"mnuChangePatNo",
       [] {
         WhenDialogOpens("FormChangePatNo", [](QWidget& dialog) {
           Type(dialog, "TextNewPatNo", "Z9");
           Press(dialog, "CommandOK");
         });
       },
       QStringList{unconfirmed("changepatientno")} + relisted + QStringList{unread("gotochosenrecord")}},
  };
  for (const auto& [command, prepare, told] : cases) {
    SCOPED_TRACE(command);
    Window().Browser().ShowRegister();
    ASSERT_EQ(TextOf(Window(), "TextField0"), "T1");
    prepare();
    for (const QString& text : told) prompts.Expect(text);
    {
      const FailingSync sync(true);
      Press(Window(), command);
    }
    EXPECT_FALSE(Find<QAction>(Window(), "mnuPost")->isEnabled());
    EXPECT_EQ(Window().CurrentPage(), RecordWindow::RegisterPage);
    EXPECT_EQ(TextOf(Window(), "TextField0"), "");
  }
}

// The recall date is written once the test is stored, on its own: a disk that wrote it is not taken to have
// failed, and nothing is told.
class FailedRecallCommit : public Practice {};

TEST_F(FailedRecallCommit, StoresTheRecallDateThatTheDiskWroteBeforeItsLastSyncFailed) {
  AudiogramEditor editor(services, settings, Driver::User);
  std::optional<FailingSync> sync;
  editor.SetRecallQuestion([&](const QString&) {
    sync.emplace();
    return QDate(2022, 6, 15);
  });
  editor.BeginEdit(AddAudiogram("A1", "01/03/2010"));
  editor.Results().fromInstrument = true;
  ASSERT_TRUE(editor.Save());
  EXPECT_TRUE(sync && sync->HasFailed());
  sync.reset();
  EXPECT_THAT(Rows("RecallDate", "TestDetails"), ElementsAre("2022-06-15"));
}

}  // namespace
}  // namespace selvanix::mirelton
