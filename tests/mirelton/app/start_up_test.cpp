/*
 * Starts and ends the whole application under good and bad conditions: a new folder, wrong
 * passwords, a cancelled login, a database in use, bad settings, and files that cannot be written.
 * Each test prepares the folder first, then starts the application and checks the messages, the
 * log and the settings file.
 */
#include "mirelton/core/database_file.h"
#include "platform/text_files.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

using StartUp = RunningMirelton;
using testing::ElementsAre;

TEST_F(StartUp, CreatesTheDatabaseLogsTwoLinesAndWritesTheSettingsAtExit) {
  RemoveFile(folder.File("mirelton5.ini"));
  ASSERT_TRUE(Start());
  EXPECT_EQ(Window().windowTitle(), "Mirelton 5.5");
  EXPECT_EQ(TextOf(Window(), "Patients"), "Patients:  0");
  EXPECT_THAT(ReadLines(folder.File("err.log")),
              ElementsAre("Init: " + folder.Path() + " Mirelton 5.5.106 " + folder.File("mirelton5.mdb") +
                              " 15/06/2020 10:30:00",
                          HasText(" 15/06/2020 10:30:00")));

  // A record being added makes Exit ask first. No must leave the window open, and Yes ends the
  // program although the new patient was not saved.
  Press(Window(), "mnuAddPatient");
  prompts.Expect("Are you sure you want to Exit?", Answer::No);
  Press(Window(), "mnuExit");
  EXPECT_TRUE(Window().isVisible());
  prompts.Expect("Are you sure you want to Exit?", Answer::Yes);
  Press(Window(), "mnuExit");
  EXPECT_EQ(ReadLines(folder.File("mirelton5.ini")).size(), 8);
}

TEST_F(StartUp, AsksAgainAfterAWrongPassword) {
  ASSERT_TRUE(Start());
  ChangeDatabasePassword(GetDatabase(), "right");
  prompts.Expect("Incorrect Password.  error: 3031 (opdatabase:950)");
  // The wrong password answers the first login of the coming start. The right one is for the login
  // that follows the message.
  LogInWith("wrong");
  EXPECT_TRUE(Start("right"));
}

TEST_F(StartUp, EndsAtTheLoginsCancelFirstOrAfterAWrongPassword) {
  const auto startCancelling = [this](const QString& firstPassword) {
    application =
        std::make_unique<Application>(Environment{folder, prompts, clock, launcher, *serialPort, lcid});
    WhenDialogOpens("FormLogin", [firstPassword](QWidget& login) {
      // A null password stands for pressing Cancel at the first login. Otherwise the second login
      // is the one cancelled, and its reply is arranged only after the first has been answered.
      if (firstPassword.isNull()) return Press(login, "Command2");
      Type(login, "Text1", firstPassword);
      Press(login, "Command1");
      WhenDialogOpens("FormLogin", [](QWidget& again) { Press(again, "Command2"); });
    });
    return application->Start();
  };
  EXPECT_FALSE(startCancelling({}));
  // Cancelling before any login leaves neither a database nor a log behind.
  EXPECT_THAT(QDir(folder.Path()).entryList({"mirelton5.mdb", "err.log"}, QDir::Files), testing::IsEmpty());

  ASSERT_TRUE(Start());
  ChangeDatabasePassword(GetDatabase(), "right");
  // The running application has to let go of the database before another one can open it.
  application.reset();
  prompts.Expect("Incorrect Password.");
  EXPECT_FALSE(startCancelling("wrong"));
  EXPECT_THAT(ReadLines(folder.File("err.log")).last(), HasText("Incorrect Password."));
}

TEST_F(StartUp, EndsWhenTheDatabaseIsInUseOrTheSettingsAreBad) {
  Database otherCopy;
  // This second connection holds the database that the application is about to open.
  CreateNewDatabase(otherCopy, folder.File("mirelton5.mdb"));
  prompts.Expect("Mirelton already open. Close it then try again.");
  EXPECT_FALSE(Start());

  WriteLines(folder.File("mirelton5.ini"), {"", "", "COM1"});
  prompts.Expect("Check that the setup files");
  EXPECT_FALSE(Start());

  for (const QString& path : {folder.File("unplugged/clinic.mdb"), QString(R"(C:\Clinic\clinic.mdb)")}) {
    WriteLines(folder.File("mirelton5.ini"), {path});
    prompts.Expect("Can't find database file.");
    EXPECT_FALSE(Start());
  }
}

TEST_F(StartUp, GoesOnWithoutALog) {
  // A folder at the log's name keeps the log from being opened as a file.
  QDir().mkdir(folder.File("err.log"));
  EXPECT_TRUE(Start());
}

TEST_F(StartUp, EndsEvenWhenItCannotWriteTheSettingsAndSaysSo) {
  ASSERT_TRUE(Start());
  RemoveFile(folder.File("mirelton5.ini"));
  QDir().mkdir(folder.File("mirelton5.ini"));
  bool ended = false;
  QObject::connect(application.get(), &Application::Ended, [&ended] { ended = true; });
  prompts.Expect("(endprogram:954)");
  Press(Window(), "mnuExit");
  EXPECT_TRUE(ended);
  EXPECT_THAT(ReadLines(folder.File("err.log")).last(), HasText("(endprogram:954)"));
}

}  // namespace
}  // namespace selvanix::mirelton
