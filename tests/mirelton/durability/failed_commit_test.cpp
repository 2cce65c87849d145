#include <cerrno>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "failing_disk.h"
#include "instrument/records/sel470_record.h"
#include "instrument/records/seldata_record.h"
#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/core/batch_job.h"
#include "mirelton/core/database_file.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "support/mirelton/app/running_mirelton.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// T1 has two tests of one moment on each side, told apart by their examiner, and is first in both registers.
// The RB470 is of series 3, which is sent records.
class FailedCommit : public RunningMirelton {
 protected:
  void SetUp() override {
    WriteLines(folder.File("mirelton5.ini"), {"mirelton5.mdb", "HSE2006", "-", "S3"});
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

  // A new test of the patient that the window shows, saved while every sync fails from its COMMIT's last one
  // on: the window lists the file and cannot read it, and the user is told of the doubt. The disk works again
  // once `failingSync` is reset.
  void SaveUnconfirmed(RecordWindow& window) {
    const bool audiometry = &window == &Window();
    Press(window, audiometry ? "mnuInsertResults" : "mnuInsertVision");
    if (audiometry) prompts.Expect("Audiogram is blank", Answer::Yes);
    for (const char* told : {"(applyfilterandcount:954)", "(setpatientlistquery:954)", "Error No: 4002"})
      prompts.Expect(told);
    failingSync.emplace(true);
    Press(window, "Post");
    ASSERT_TRUE(failingSync->HasFailed());
    ASSERT_EQ(TextOf(window, "Patients"), "Patients:  0");
  }

  QStringList Examiners(Side side) {
    return Rows("Examiner", TablesOf(side).details + " WHERE PatNo = 'T1' ORDER BY DateofTest, rowid");
  }

  // The windows beside the audiogram window whose buttons act on what its register lists, each with a step
  // that does. They stay open while a record is saved.
  QList<std::pair<const char*, std::function<void()>>> OpenWindowsBeside() {
    for (const char* command : {"mnuExportRB470", "mnuImportRB470", "mnuBatchPrint", "mnuPrint", "mnuFilter"})
      Press(Window(), command);
    QWidget& exportWindow = *Find(Window(), "FormExportRB470");
    QWidget& importWindow = *Find(Window(), "FormImportRb470");
    QWidget& batchPrint = *Find(Window(), "FormBatchPrint");
    QWidget& print = *Find(Window(), "FormPrint");
    QWidget& filter = *Find(Window(), "FormFilter");
    return {
        {"the RB470 export", [&exportWindow] { Press(exportWindow, "CommandExport"); }},
        {"the RB470 export's view",
         [&exportWindow] {
           // Should the view open, it is closed, so that the test goes on to fail.
           QTimer::singleShot(0, &exportWindow, [] {
             QWidget* view = QApplication::activeModalWidget();
             if (view && view->objectName() == "FormViewRB470") view->close();
           });
           Press(exportWindow, "CommandView");
         }},
        // The request keeps what it holds rather than the shown test's, which is not there.
        {"the RB470 request's current test",
         [&importWindow] {
           WhenDialogOpens("FormRB470Filter", [](QWidget& filter) {
             Press(filter, "Option1(1)");
             Type(filter, "TextFilter", "A1");
             Press(filter, "CommandCurrent");
             EXPECT_EQ(TextOf(filter, "TextFilter"), "A1");
             Press(filter, "CommandCancel");
           });
           Press(importWindow, "CommandImport");
         }},
        {"batch print", [&batchPrint] { Press(batchPrint, "CommandOK"); }},
        {"print", [&print] { Press(print, "CommandOK"); }},
        {"the filter's current record", [&filter] { Press(filter, "CommandCurrent"); }},
        {"the filter's current patient number", [&filter] { Press(filter, "Command1(0)"); }},
    };
  }

  std::optional<FailingSync> failingSync;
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

// When the disk cannot even tell, the window, in browse mode, lists the file anew before the user is told,
// and cannot read it while the disk fails: it does not go on showing what may be gone, nor keeps the record
// to be saved a second time. Once it can, it shows the patient whom the change was for, by their new number
// after a renumbering.
TEST_F(FailedCommit, TellsOfAChangeThatTheDiskCouldNotConfirm) {
  const auto unread = [](const QString& context) {
    return "disk I/O error Error No: 57 (" + context + ":954)";
  };
  struct Case {
    const char* command;
    std::function<void()> prepare;
    const char* context;
    const char* shownOnceRead;
  };
  const Case cases[] = {
      {"Post",
       [this] {
         Press(Window(), "mnuInsertResults");
         prompts.Expect("Audiogram is blank", Answer::Yes);
       },
       "mnupost_click", "T1"},
      {"Delete",
       [this] { prompts.Expect("Are you sure you want to delete this Audiogram: Pat No T1", Answer::Yes); },
       "formmain:mnuDelete", "T1"},
      {"mnuChangePatNo",
       [this] {
         // A1, whom the register lists after T1.
         Press(Window(), "down");
         WhenDialogOpens("FormChangePatNo", [](QWidget& dialog) {
           Type(dialog, "TextNewPatNo", "Z9");
           Press(dialog, "CommandOK");
         });
       },
       "changepatientno", "Z9"},
      // Last, for it takes T1's audiograms, and the register lists T1 no longer.
      {"mnuDeletePatient", [this] { prompts.Expect("delete ALL the data for Pat No:  T1", Answer::Yes); },
       "formmain:mnuDeletePatient", "Z9"},
  };
  for (const auto& [command, prepare, context, shownOnceRead] : cases) {
    SCOPED_TRACE(command);
    Window().Browser().ShowRegister();
    ASSERT_EQ(TextOf(Window(), "TextField0"), "T1");
    prepare();
    prompts.Expect(unread("applyfilterandcount"));
    prompts.Expect(unread("setpatientlistquery"));
    prompts.Expect(
        QString("could not tell whether the change was written Error No: 4002 (%1:954)\nThe change may "
                "or may not have been stored: look at the records before making it again.")
            .arg(context));
    {
      const FailingSync sync(true);
      Press(Window(), command);
    }
    EXPECT_FALSE(Find<QAction>(Window(), "mnuPost")->isEnabled());
    EXPECT_EQ(Window().CurrentPage(), RecordWindow::RegisterPage);
    EXPECT_EQ(TextOf(Window(), "TextField0"), "");
    QTabWidget& pages = *Find<QTabWidget>(Window(), "TabStrip1");
    pages.setCurrentIndex(RecordWindow::DetailsPage);
    EXPECT_EQ(TextOf(Window(), "TextField0"), shownOnceRead);
    pages.setCurrentIndex(RecordWindow::RegisterPage);
  }
}

// Once the disk works again, the user's next step lists the register that could not be read: what the window
// shows is what the file holds. A command given then only lists it, for the user is to see what it would act
// on, the shown test or the whole register; a page and Find go on.
TEST_F(FailedCommit, ListsTheFileAgainAtTheNextStepAfterAChangeThatTheDiskCouldNotConfirm) {
  Press(Window(), "mnuFind");
  QWidget& find = *Find(Window(), "FormFind");
  struct Case {
    const char* name;
    std::function<void()> step;
    QString shown;
  };
  QList<Case> cases = {
      {"a move", [this] { Press(Window(), "down"); }, "T1"},
      {"a command on the shown test", [this] { Press(Window(), "mnuInsertResults"); }, "T1"},
      {"a command on the whole register", [this] { Press(Window(), "mnuExport"); }, "T1"},
      {"a page",
       [this] { Find<QTabWidget>(Window(), "TabStrip1")->setCurrentIndex(RecordWindow::DetailsPage); }, "T1"},
      {"Find",
       [&find] {
         Type(find, "Text1", "A1");
         Press(find, "CommandFind");
       },
       "A1"},
  };
  // A window beside it acts on what the register lists too, and is a command.
  for (const auto& [name, step] : OpenWindowsBeside()) cases.append({name, step, "T1"});
  for (const auto& [name, step, shown] : cases) {
    SCOPED_TRACE(name);
    Window().Browser().ShowRegister();
    SaveUnconfirmed(Window());
    failingSync.reset();
    step();
    EXPECT_EQ(TextOf(Window(), "Patients") + ' ' + TextOf(Window(), "TextField0"), "Patients:  2 " + shown);
    EXPECT_TRUE(Find<QAction>(Window(), "mnuEditRecord")->isEnabled());
  }
}

// A job's last group that the disk could not confirm is told of as any such change: once the window has
// listed the file, and each listing that fails once, for the other side's register is listed on the way to
// it.
TEST_F(FailedCommit, TellsOfAJobThatTheDiskCouldNotConfirmOnceTheWindowInFrontHasListedTheFile) {
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    SCOPED_TRACE(side == Side::Audiometry ? "audiometry" : "vision");
    Window().Browser().ShowRegister();
    RecordWindow& window = Open(side);
    for (const char* told :
         {"(applyfilterandcount:954)", "(setpatientlistquery:954)",
          "Error No: 4002 (job)\nThose from record 1 onwards may or may not have been stored"})
      prompts.Expect(told);
    {
      const FailingSync sync(true);
      EXPECT_FALSE(BatchJob::Run(GetServices(), " (job)", [this](BatchJob& job) {
        job.BeginRecord(1);
        mirelton::AddAudiogram(GetServices(), LoadSettings(folder), "N1", "01/03/2013");
        job.RecordDone();
      }));
      EXPECT_TRUE(sync.HasFailed());
    }
    EXPECT_EQ(TextOf(window, "Patients"), "Patients:  0");
    if (side == Side::Vision) window.close();
  }
}

// The doubt of the recall date alone reaches the user through the window as the write threw it, once the
// window has listed the file.
TEST_F(FailedCommit, TellsThroughTheWindowThatOnlyTheRecallDateIsInDoubt) {
  WriteFile(folder.Program("Fendra"), {});
  instrument::RecordThresholds levels;
  levels.left[4] = 25;
  launcher.run = [&](const QString& /*program*/, const QStringList& /*arguments*/) {
    WriteFile(folder.File("SELDATA.TMP"), instrument::EncodeSeldata(instrument::SeldataResult{{}, levels}));
    WriteFile(folder.File("Sel470.tmp"),
              instrument::EncodeSel470({levels, {}, instrument::RecordStatus::Computer, 4712, "3/4/2019"}));
    return true;
  };
  Press(Window(), "mnuTest");
  std::optional<FailingSync> sync;
  WhenDialogOpens("FormRecall", [&sync](QWidget& recall) {
    sync.emplace(true);
    Press(recall, "Command3");
  });
  for (const char* told : {"(applyfilterandcount:954)", "(setpatientlistquery:954)",
                           "Error No: 4002 (mnupost_click:954)\nThe test is stored, and its recall date may "
                           "or may not be: look at the test before entering the date again."})
    prompts.Expect(told);
  Press(Window(), "mnuPost");
  EXPECT_TRUE(sync && sync->HasFailed());
  sync.reset();
  EXPECT_FALSE(Find<QAction>(Window(), "mnuPost")->isEnabled());
  EXPECT_EQ(Rows("PatNo", "TestDetails WHERE PatNo = 'T1'").size(), 3);
}

// A renumbering that the disk began to write, and that its journal undid once the disk worked again, did not
// happen: the window returns to the patient under the old number, not to the register's first row.
TEST_F(FailedCommit, ShowsThePatientUnderTheOldNumberAfterARenumberingThatTheDiskCouldNotConfirmNorDid) {
  Press(Window(), "down");
  ASSERT_EQ(TextOf(Window(), "TextField0"), "A1");
  WhenDialogOpens("FormChangePatNo", [](QWidget& dialog) {
    Type(dialog, "TextNewPatNo", "Z9");
    Press(dialog, "CommandOK");
  });
  for (const char* told :
       {"(applyfilterandcount:954)", "(setpatientlistquery:954)", "Error No: 4002 (changepatientno:954)"})
    prompts.Expect(told);
  {
    const FailingDisk disk(1, {.error = EIO, .persists = true, .sparesJournal = true});
    Press(Window(), "mnuChangePatNo");
    ASSERT_TRUE(disk.HasFailed());
  }
  Find<QTabWidget>(Window(), "TabStrip1")->setCurrentIndex(RecordWindow::DetailsPage);
  EXPECT_THAT(Rows("PatNo", "PatDetails ORDER BY PatNo"), ElementsAre("A1", "T1"));
  EXPECT_EQ(TextOf(Window(), "TextField0"), "A1");
}

// While the disk still fails, a command or Find only tells again that the register cannot be read: nothing
// acts on the empty register, in a window beside it neither, which would write an export of no rows, erase
// the RB470 and send it nothing, or say that a patient in the file is not there. Leaving is not held up.
TEST_F(FailedCommit, HoldsEveryCommandButExitWhileTheRegisterCannotBeRead) {
  Press(Window(), "mnuFind");
  QWidget& find = *Find(Window(), "FormFind");
  Type(find, "Text1", "A1");
  QList<std::pair<const char*, std::function<void()>>> steps = OpenWindowsBeside();
  bool ended = false;
  QObject::connect(application.get(), &Application::Ended, [&ended] { ended = true; });
  SaveUnconfirmed(Window());
  steps += {
      {"export", [this] { Press(Window(), "mnuExport"); }},
      {"a command on the shown test", [this] { Press(Window(), "mnuPrint"); }},
      {"Find First", [&find] { Press(find, "CommandFind"); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    prompts.Expect("(applyfilterandcount:954)");
    prompts.Expect("(setpatientlistquery:954)");
    step();
    EXPECT_EQ(TextOf(Window(), "Patients"), "Patients:  0");
  }
  // Nor is the vision window's way back to the audiogram window, which lists its own register.
  failingSync.reset();
  Press(Window(), "mnuVision");
  RecordWindow& vision = Open(Side::Vision);
  SaveUnconfirmed(vision);
  prompts.Expect("(applyfilterandcount:954)");
  prompts.Expect("(setpatientlistquery:954)");
  Press(vision, "mnuAudiology");
  EXPECT_FALSE(vision.isVisible());
  Press(Window(), "mnuExit");
  EXPECT_TRUE(ended);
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

// When the disk cannot tell whether it wrote the recall date, the user is told that the test is stored, so
// that it is not entered a second time.
TEST_F(FailedRecallCommit, TellsThatOnlyTheRecallDateIsInDoubtWhenTheDiskCouldNotConfirmIt) {
  AudiogramEditor editor(services, settings, Driver::User);
  std::optional<FailingSync> sync;
  editor.SetRecallQuestion([&](const QString&) {
    sync.emplace(true);
    return QDate(2022, 6, 15);
  });
  AddAudiogram("A1", "01/03/2010");
  editor.BeginNewTest("A1");
  editor.Results().fromInstrument = true;
  prompts.Expect("Audiogram is blank", Answer::Yes);
  prompts.Expect(
      "Error No: 4002 (mnupost_click:954)\nThe test is stored, and its recall date may or may not be: look "
      "at "
      "the test before entering the date again.");
  // As any other write that the disk could not confirm, once the record is closed.
  EXPECT_FALSE(errors.Attempt(" (mnupost_click:954)", [&] { std::ignore = editor.Save(); }));
  EXPECT_TRUE(sync && sync->HasFailed());
  sync.reset();
  EXPECT_FALSE(editor.IsEditing());
  EXPECT_THAT(Rows("PatNo", "TestDetails"), ElementsAre("A1", "A1"));
}

class FailedCopyCommit : public Practice {};

// A backup's, a repair's or a new password's copy is thrown away when it fails, so a disk that cannot tell
// what it wrote of it leaves nothing in doubt: the user is told of the failure alone, the database is as it
// was, and nothing of the copy is left beside it.
TEST_F(FailedCopyCommit, TellsOfACopyThatTheDiskCouldNotConfirmAsFailed) {
  AddAudiogram("A1", "01/03/2010");
  const QString backup = folder.File("backup.mdb");
  const std::pair<const char*, std::function<void()>> copies[] = {
      {"backup", [&] { BackUpDatabase(database, backup); }},
      {"repair", [&] { RepairDatabase(database); }},
      {"password", [&] { ChangeDatabasePassword(database, "secret"); }},
  };
  // The failure is logged, in a file of its own.
  const auto files = [this] {
    QStringList names = QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden);
    names.removeOne("err.log");
    return names;
  };
  const QStringList before = files();
  for (const auto& [name, copy] : copies) {
    SCOPED_TRACE(name);
    // The copy's second COMMIT, which adds the indexes to the rows.
    std::optional<FailingSync> sync(std::in_place, true, 1);
    prompts.Expect("Error No: 3146 (copy)");
    EXPECT_FALSE(errors.Attempt(" (copy)", copy));
    EXPECT_TRUE(sync->HasFailed());
    sync.reset();
    EXPECT_THAT(prompts.LastMessage().text.toStdString(), testing::EndsWith("Error No: 3146 (copy)"));
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(ReadFile(settings.databasePath).startsWith("SQLite"));
    EXPECT_THAT(Rows("PatNo", "TestDetails"), ElementsAre("A1"));
  }
}

}  // namespace
}  // namespace selvanix::mirelton
