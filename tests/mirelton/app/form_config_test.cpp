/*
 * Drives the configuration window of a running program: its chart and scheme choices, backup and
 * repair, password, text editors and port. What it did is read back from the settings file, the
 * database and the other windows. The settings are for the most part written when the main window
 * closes, so a test that reads them then has to restart before it can go on. Messages and file
 * choices are announced to the prompts before the button that raises them is pressed. One helper
 * class makes the database impossible to reopen, to reach the failures after a password change or
 * a repair.
 */
#include "mirelton/app/ui/form_config.h"

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "platform/text_files.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// While it lives, the database engine cannot open the one file, though it still opens any other.
class UnopenableFile {
 public:
  explicit UnopenableFile(const QString& path) {
    // The file must exist by now. A missing file has an empty canonical path, and an empty path
    // here would match every other missing file as well.
    path_ = QFileInfo(path).canonicalFilePath();
    System()->xSetSystemCall(System(), "open", reinterpret_cast<sqlite3_syscall_ptr>(&Open));
  }
  // A null pointer gives the engine its own open call back.
  ~UnopenableFile() { System()->xSetSystemCall(System(), "open", nullptr); }
  Q_DISABLE_COPY_MOVE(UnopenableFile)

 private:
  static sqlite3_vfs* System() { return sqlite3_vfs_find(nullptr); }

  // As the engine declares it, with the mode as an int.
  static int Open(const char* path, int flags, int mode) {
    // Compares canonical paths, so the file is recognised through a link or another spelling too.
    if (QFileInfo(QString::fromUtf8(path)).canonicalFilePath() != path_) return ::open(path, flags, mode);
    errno = EACCES;
    return -1;
  }

  // Static because the engine calls a plain function, with no object to hold the path. Only one of
  // these may therefore live at a time.
  static inline QString path_;
};

class Configuration : public RunningMirelton {
 protected:
  void SetUp() override { Restart(); }

  // Starts the program again on the same folder, so it reads the settings that the last run left
  // there.
  void Restart() {
    ASSERT_TRUE(Start());
    Open();
  }

  void Open() {
    Press(Window(), "Configure");
    // Typing and focus need the active window, and a window system may activate it only after a
    // delay.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &Config(); }));
  }

  FormConfig& Config() { return *Find<FormConfig>(Window(), "FormConfig"); }
  QWidget& Tab(int number) { return *Find(Config(), QString("Frame1(%1)").arg(number)); }
  bool IsTicked(const QString& name) { return Find<QCheckBox>(Config(), name)->isChecked(); }

  QStringList SettingsAtExit() {
    Window().close();
    return ReadLines(folder.File("mirelton5.ini"));
  }
};

TEST_F(Configuration, CancelUndoesOnlyTheSchemesAndTheCloseBoxNothing) {
  const QSignalSpy redraws(&Config(), &FormConfig::ChartSettingsChanged);
  for (const char* name :
       {"CheckBandPrint", "CheckBand", "CheckHSE", "OptionRB470Model(1)", "CommandCanel"}) {
    Press(Config(), name);
  }
  // Of the five presses only one changes the charts on the screen.
  EXPECT_EQ(redraws.count(), 1);
  Open();
  EXPECT_TRUE(IsTicked("CheckHSE"));

  for (const char* name : {"CheckHSE", "CheckPredictive"}) Press(Config(), name);
  // The close box leaves HSE unticked, and the next opening starts from there. The Cancel that
  // follows has nothing to undo, so the line of schemes ends up empty.
  Config().close();
  Open();
  Press(Config(), "CommandCanel");
  EXPECT_THAT(SettingsAtExit().sliced(1),
              ElementsAre("", "-", "S1", "KX470,USB", "BANDON", "PRINTBANDOFF", "PREDICTIVEON"));
}

TEST_F(Configuration, OffersAFrenchLocaleItsOwnSchemes) {
  lcid = 1036;
  WriteLines(folder.File("mirelton5.ini"), {"mirelton5.mdb", "HSE2006,mp42"});
  Restart();
  // Asks whether each frame itself is hidden, which does not depend on the tab in front.
  EXPECT_TRUE(Find(Config(), "Frame3")->isHidden() && !Find(Config(), "Frame4")->isHidden());
  Press(Config(), "CheckIPA");
  Press(Config(), "CommandOK");
  // HSE2006 is dropped but its comma stays, and mp42 comes back in capitals.
  EXPECT_EQ(SettingsAtExit()[1], ",MP42,IPA");
}

TEST_F(Configuration, WritesAtExitTheSchemesAsOkLastConfirmedThem) {
  // HSE starts out ticked, so this press clears it. Without OK the exit still writes HSE2006. In
  // the second half the clearing is confirmed, and the later tick, not confirmed, is lost.
  Press(Config(), "CheckHSE");
  EXPECT_EQ(SettingsAtExit()[1], "HSE2006");

  Restart();
  Press(Config(), "CheckHSE");
  Press(Config(), "CommandOK");
  Open();
  Press(Config(), "CheckHSE");
  EXPECT_EQ(SettingsAtExit()[1], "");
}

TEST_F(Configuration, RecategorisesByTheTicksUntilStopIsPressed) {
  AddAudiogram("A1", "01/03/2010");
  AddAudiogram("B2", "01/03/2011");
  const auto recategorise = [this] {
    prompts.Expect("Recategorise the whole database?");
    // Returns only when the job is over, so the window already shows how it ended.
    Press(Config(), "cmdRecategorise");
    const QWidget& progress = *Find(Window(), "FormRecat");
    return TextOf(progress, "Label1") + TextOf(progress, "Command1");
  };
  const QString categorised = "TestDetails WHERE length(Categorisation) > 1";

  Press(Config(), "CheckHSE");
  // Closing the progress window is the request to stop, and the clock's callback makes it in the
  // middle of the job. With HSE cleared the job removes categories: B2 has lost its own by then,
  // and A1 still has one.
  clock.onAdvance = [this] { Find(Window(), "FormRecat")->close(); };
  EXPECT_EQ(recategorise(), "Recategorise stopped&Close");
  EXPECT_THAT(Rows("PatNo", categorised), ElementsAre("A1"));

  // Without this the callback would stop the second run as well.
  clock.onAdvance = {};
  EXPECT_EQ(recategorise(), "Recategorise finished&Close");
  EXPECT_THAT(Rows("PatNo", categorised), ElementsAre());

  Press(Config(), "CheckHSE");
  clock.onAdvance = [&] {
    // Stops only after both tests have their category again. The run is still reported as stopped,
    // and the work done is kept.
    if (Rows("PatNo", categorised).size() == 2) Find(Window(), "FormRecat")->close();
  };
  EXPECT_EQ(recategorise(), "Recategorise stopped&Close");
  EXPECT_THAT(Rows("PatNo", categorised), ElementsAre("A1", "B2"));
}

TEST_F(Configuration, BacksUpAndRepairsOnlyWhileBrowsingAndNeverOntoTheOpenFile) {
  AddAudiogram("A1", "01/03/2010");
  AddAudiogram("B2", "01/03/2011");
  // The link has another name but leads to the open database, so comparing names alone would let
  // the backup overwrite it.
  QFile::link(GetDatabase().Path(), folder.File("link.mdb"));
  prompts.ExpectFile(folder.File("link.mdb"));
  prompts.Expect("This file is in use as your current database.");
  Press(Config(), "CommandBackup");
  prompts.ExpectFile(folder.File("missing/backup.mdb"));
  prompts.Expect(" formconfig commandbackup_click:954");
  Press(Config(), "CommandBackup");
  prompts.ExpectFile(folder.File("backup.mdb"));
  Press(Config(), "CommandBackup");
  EXPECT_TRUE(ReadFile(folder.File("backup.mdb")).contains("SurnameB2"));

  Press(Config(), "CommandRepair");
  Press(Window(), "down");
  Press(Window(), "mnuEditRecord");
  EXPECT_EQ(TextOf(Window(), "TextField0"), "A1");
  // The configuration window stays open beside the record being edited, so its buttons have to be
  // disabled.
  for (const char* name : {"CommandBackup", "CommandRepair", "cmdRecategorise"}) {
    EXPECT_FALSE(Find(Config(), name)->isEnabled()) << name;
  }
}

TEST_F(Configuration, RepairKeepsTheFilterAndTheChosenPatient) {
  for (const char* patNo : {"A1", "B2", "C3"}) AddAudiogram(patNo, "01/03/2010");
  // The filter leaves A1 and C3, and one step down stands on A1. If the repair lost the filter the
  // count would be 3.
  Window().Browser().ShowRegister({.filter = {"patient.PatNo <> ?", {"B2"}}});
  Press(Window(), "down");
  Press(Config(), "CommandRepair");
  EXPECT_EQ(TextOf(Window(), "Records"), "Records:  2");
  EXPECT_EQ(TextOf(Window(), "TextField0"), "A1");
}

TEST_F(Configuration, ChangesThePasswordOnceBothChecksPass) {
  prompts.Expect("make a note of the new password");
  Press(Tab(2), "Command1");
  const auto enter = [this](const QStringList& texts) {
    const QWidget& dialog = *Find(Window(), "FormPassword");
    for (int box = 0; box < texts.size(); ++box) Type(dialog, QString("Text1(%1)").arg(box), texts[box]);
    Press(dialog, "Command1");
  };
  prompts.Expect("Incorrect Password. Please retype.");
  enter({"wrong", "Secret", "Secret"});
  prompts.Expect("New Passwords are different.");
  // The repeated password differs only in its capital, which is enough to refuse it. Neither
  // refusal changes the database's key.
  enter({"", "Secret", "secret"});
  EXPECT_EQ(GetDatabase().Key(), "");

  enter({"", "Secret", "Secret"});
  EXPECT_EQ(GetServices().user.password, "Secret");
  ASSERT_TRUE(Start("Secret"));
  EXPECT_EQ(GetDatabase().Key(), "Secret");
}

TEST_F(Configuration, EndsAtOnceWhenTheFileCannotBeOpenedAgainAfterANewPasswordOrARepair) {
  const std::function<void()> changePassword = [this] {
    prompts.Expect("make a note of the new password");
    Press(Tab(2), "Command1");
    const QWidget& dialog = *Find(Window(), "FormPassword");
    for (const int box : {1, 2}) Type(dialog, QString("Text1(%1)").arg(box), "Secret");
    prompts.Expect("now has the new password, but it could not be opened again");
    // Made just before the press, as the file has to open normally until then, and gone when the
    // function returns, so that the next Start can open it.
    const UnopenableFile lost(GetDatabase().Path());
    Press(dialog, "Command1");
  };
  const std::function<void()> repair = [this] {
    prompts.Expect("has been repaired, but it could not be opened again");
    const UnopenableFile lost(GetDatabase().Path());
    Press(Config(), "CommandRepair");
  };
  AddAudiogram("A1", "01/03/2010");
  const QStringList settings = ReadLines(folder.File("mirelton5.ini"));
  // The order matters: the password is changed first, so the repair works on a file that already
  // has it, and one Start serves both rounds.
  for (const std::function<void()>& work : {changePassword, repair}) {
    bool ended = false;
    // Connected anew in each round, because every Start makes another application.
    QObject::connect(application.get(), &Application::Ended, [&ended] { ended = true; });
    work();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(GetDatabase().IsOpen());
    // Ending this way must not write the settings, and the new password and the test must both
    // have survived.
    EXPECT_EQ(ReadLines(folder.File("mirelton5.ini")), settings);
    ASSERT_TRUE(Start("Secret"));
    EXPECT_EQ(GetDatabase().Key(), "Secret");
    EXPECT_THAT(Rows("PatNo", "TestDetails"), ElementsAre("A1"));
    Open();
  }
}

// It writes the settings file at once, with the schemes as OK last confirmed them.
TEST_F(Configuration, BrowseNamesTheNextStartsDatabaseUnlessCancelled) {
  const auto browse = [this](const QString& name, const QString& message, Answer answer) {
    prompts.ExpectFile(folder.File(name));
    prompts.Expect(message, answer);
    Press(Config(), "CommandBrowse");
  };
  // Cleared but not confirmed by OK, so the file written by Browse still names HSE2006.
  Press(Config(), "CheckHSE");
  browse("chosen.mdb", "chosen.mdb will now be your default database.", Answer::Ok);
  const QStringList written = ReadLines(folder.File("mirelton5.ini"));
  EXPECT_THAT(written.first(2), ElementsAre(folder.File("chosen.mdb"), "HSE2006"));

  browse("cancelled.mdb", "cancelled.mdb will now", Answer::Cancel);
  browse("letter.txt", "must end in .mdb", Answer::Ok);
  EXPECT_EQ(GetDatabase().Path(), folder.File("mirelton5.mdb"));
  // Neither the cancelled name nor the refused one replaces chosen.mdb, and the exit writes the
  // same lines again.
  EXPECT_EQ(SettingsAtExit(), written);
}

TEST_F(Configuration, SavesItsEditorsOnOkFromAnyTab) {
  const QByteArray pickLists = ReadFile(folder.File("patdetails.txt"));
  // With the file gone, OK has to create it.
  RemoveFile(folder.File("questions.txt"));
  prompts.Expect("current questionnaire file?", Answer::No);
  Press(Config(), "CommandEdit");
  Type(Tab(3), "Text1", "Noise?\n\nCold?");
  // Yes asks for a backup file first and copies the current lists there. No, as above, goes
  // straight to editing.
  prompts.Expect("current patient details file?", Answer::Yes);
  prompts.ExpectFile(folder.File("lists.bkp"));
  Press(Config(), "CommandEditPatDetails");
  prompts.Expect("please exit the program");
  Press(Config(), "CommandOK");

  EXPECT_EQ(ReadFile(folder.File("questions.txt")), "Noise?\r\n\r\nCold?\r\n");
  EXPECT_EQ(ReadFile(folder.File("patdetails.txt")), pickLists);
  EXPECT_EQ(ReadFile(folder.File("lists.bkp")), pickLists);
  // The blank line keeps its place as a question, so answer 2, counted from 0, belongs to "Cold?".
  AddAudiogram("A1", "01/03/2010", 10,
               [](AudiogramEditor& e) { e.Results().answers[2].code = AnswerCode::No; });
  EXPECT_EQ(Find<QTableWidget>(Window(), "MSFlexGrid1")->item(0, 2)->text(), "Cold?");
}

TEST_F(Configuration, KeepsAnEditThatCannotBeSavedUntilCancel) {
  const QString path = folder.File("questions.txt");
  prompts.Expect("current questionnaire file?", Answer::No);
  Press(Config(), "CommandEdit");
  Type(Tab(3), "Text1", "Noise?");
  RemoveFile(path);
  // A folder with the file's name makes the save fail, while the window and its text must stay.
  QDir().mkdir(path);
  prompts.Expect(" (formconfig commandok_click:954)");
  Press(Config(), "CommandOK");
  EXPECT_TRUE(Config().isVisible());
  EXPECT_EQ(TextOf(Tab(3), "Text1"), "Noise?");

  Press(Config(), "CommandCanel");
  Open();
  prompts.Expect("current questionnaire file?", Answer::Yes);
  // No file is chosen for the backup, so editing does not begin and the box takes no typing.
  prompts.ExpectFile(std::nullopt);
  Press(Config(), "CommandEdit");
  Type(Tab(3), "Text1", "Locked");
  EXPECT_EQ(TextOf(Tab(3), "Text1"), "");
}

TEST_F(Configuration, TakesATypedPortOnlyWhenThereIsSuchAPort) {
  Config().ShowConnectionTab();
  const QSignalSpy resets(&Config(), &FormConfig::Rb470LinkResetWanted);
  Press(Config(), "OptionRB470Model(0)");
  Type(Config(), "ComboPorts", "COM 7");
  // Leaving the box completes the typed port with its description.
  Find(Config(), "SliderRS232Gap")->setFocus();
  QCoreApplication::processEvents();
  EXPECT_THAT(TextOf(Config(), "ComboPorts"), HasText("COM 7  ("));

  for (const char* text : {"COM 17", "COM 123", "COM12", "seven"}) {
    Type(Config(), "ComboPorts", text);
    prompts.Expect("Invalid port number.");
    Press(Config(), "CommandOK");
  }
  // This OK raises no message, so the refused text is no longer in the box. Port 7, the last one
  // accepted, is what gets written.
  Press(Config(), "CommandOK");
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(SettingsAtExit()[2], "7");
}

}  // namespace
}  // namespace selvanix::mirelton
