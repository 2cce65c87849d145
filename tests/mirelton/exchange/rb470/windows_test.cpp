/*
 * Drives the import, export, filter and configuration windows of the running program against a
 * simulated instrument. A test starts the program with a series code, lets records arrive by a
 * push or on request, presses the controls by their names, and then looks at the messages, the
 * bytes the instrument received and the rows stored. Dialogs that hold up the program are handled
 * by WhenDialogOpens, which has to be called before the press that opens them; expected messages
 * are likewise announced beforehand.
 */
#include <QAction>
#include <QDialog>
#include <QProgressBar>
#include <QTest>

#include "mirelton/exchange/rb470/sample_line.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "support/instruments/in_process_carrier.h"
#include "support/instruments/simulated_rb470.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

class Rb470Windows : public RunningMirelton {
 protected:
  // The port and the settings file have to be in place before Start. The plain pointer is taken
  // before the ownership moves to serialPort, and it is null until this has run.
  bool StartWith(const QString& series) {
    auto simulated = std::make_unique<SimulatedSerialPort>(instrument, clock);
    port = simulated.get();
    serialPort = std::move(simulated);
    WriteLines(folder.File("mirelton5.ini"), {"mirelton5.mdb", "HSE2006", "1", series});
    return Start();
  }

  // Null unless it is open.
  QDialog* Form(const QString& name) {
    // A closed dialog may still be a child of the main window, so finding one by name is not
    // enough: the last of them must also be visible.
    const QList<QDialog*> forms = Window().findChildren<QDialog*>(name);
    return !forms.isEmpty() && forms.last()->isVisible() ? forms.last() : nullptr;
  }
  QDialog* ImportForm() { return Form("FormImportRb470"); }
  QDialog* ExportForm() { return Form("FormExportRB470"); }

  void Push(const SampleLine& sample) {
    instrument.Send(sample.Bytes() + "\r\n");
    port->Deliver();
  }

  // The import window must be open. The count stands in both messages, so Store(2) passes when two
  // records are offered and both are added; a record that is skipped makes the second message
  // differ.
  void Store(int count) {
    prompts.Expect(QString("save %1 record(s)").arg(count), Answer::Yes);
    prompts.Expect(QString(" %1  record(s) added").arg(count));
    Press(*ImportForm(), "CommandStore");
  }

  SimulatedRb470 instrument;
  SimulatedSerialPort* port = nullptr;
};

TEST_F(Rb470Windows, PushedRecordsOpenTheWindowAndWaitToBeStored) {
  ASSERT_TRUE(StartWith("S5"));
  EXPECT_FALSE(Find<QAction>(Window(), "mnuExportRB470")->isEnabled());
  // While a patient is being added, a pushed record still opens the window, but it cannot be
  // stored until mnuCancel has ended the entry.
  Press(Window(), "mnuAddPatient");
  Push({"P1"});
  ASSERT_TRUE(ImportForm());
  EXPECT_EQ(ImportForm()->windowTitle(), "Import from RB470 Series 5");
  EXPECT_FALSE(Find(*ImportForm(), "CommandImport")->isEnabled());
  EXPECT_FALSE(Find(*ImportForm(), "CommandStore")->isEnabled());
  Press(Window(), "mnuCancel");

  // One more arrives while the first is being stored.
  clock.onAdvance = [this] { Push({"P2"}); };
  // One record is offered and stored although P2 comes in meanwhile. P2 must neither be stored
  // unasked nor be lost with the lines that are cleared, so the window stays open for it.
  Store(1);
  // Without this the second store would bring in another P2 and the window would not close.
  clock.onAdvance = {};
  ASSERT_TRUE(ImportForm());
  Store(1);
  EXPECT_FALSE(ImportForm());
  EXPECT_EQ(Window().Browser().GetRegister().RecordCount(), 2);

  // Cancelling the window discards what it received, so when it is opened again there is nothing
  // to store.
  Push({"P3"});
  Press(*ImportForm(), "CommandCancel");
  Press(Window(), "mnuImportRB470");
  prompts.Expect("export record(s) from your audiometer first");
  Press(*ImportForm(), "CommandStore");
}

TEST_F(Rb470Windows, APushingSeriesIsHeardThroughTheConfigurationAndAfterAnInstrumentRun) {
  WriteFile(folder.Program("Fendra"), {});
  ASSERT_TRUE(StartWith("S5"));
  Press(Window(), "mnuConfiguration");
  QDialog* config = Form("FormConfig");
  // The list of ports is filled some time after the window opens. The record is pushed after that,
  // to show that looking for ports has not left the link deaf.
  ASSERT_TRUE(QTest::qWaitFor([config] { return TextOf(*config, "ComboPorts").contains("(available)"); }));
  Push({"P1"});
  ASSERT_TRUE(ImportForm());
  clock.Advance(std::chrono::seconds(5));
  Press(*config, "CommandCanel");
  Push({"P2"});

  // The port has to be closed while the instrument program runs. The run is made to fail by
  // returning false, and the link must listen again even then, or P3 would be missing from the
  // three stored below.
  launcher.run = [this](const QString&, const QStringList&) {
    EXPECT_FALSE(port->IsOpen());
    return false;
  };
  prompts.Expect("Error running kx470");
  Press(Window(), "mnuGetData");
  Push({"P3"});
  Press(Window(), "mnuCancel");
  Store(3);
}

// It keeps the lines from the first record that was not stored, so that storing them again stores none twice,
// though records without a patient number are given a new one each time.
TEST_F(Rb470Windows, AFailedStoreKeepsTheLinesNotStored) {
  ASSERT_TRUE(StartWith("S4"));
  for (const char* surname : {"Ann", "Bob"}) Push({.patNo = "", .surname = surname});
  Push({.patNo = "X3", .surname = "Cy"});
  Push({.patNo = "", .surname = "Dee"});
  // Refuses the results of X3, the third of four records. A temporary trigger belongs to the
  // connection that made it, so it is created through the program's own database.
  GetDatabase().Execute(
      "CREATE TEMP TRIGGER refuse BEFORE INSERT ON TestResultsRight WHEN NEW.PatNo = 'X3' BEGIN SELECT "
      "RAISE(ABORT, 'no'); END");
  prompts.Expect("save 4 record(s)", Answer::Yes);
  prompts.Expect("(storeimportdataindatabase:954)\nNothing from record 3 onwards has been stored.");
  Press(*ImportForm(), "CommandStore");
  // X3 is not among the patients although it was its results that were refused: a record is stored
  // whole or not at all.
  EXPECT_THAT(Rows("PatNo, Surname", "PatDetails ORDER BY PatNo"), ElementsAre("MLT1|Ann", "MLT2|Bob"));

  GetDatabase().Execute("DROP TRIGGER refuse");
  ASSERT_TRUE(ImportForm());
  // Two lines are left, X3 and Dee. Had all four been kept, Ann and Bob would be stored again as
  // new patients, and Dee would not become MLT3.
  Store(2);
  EXPECT_THAT(Rows("PatNo, Surname", "PatDetails ORDER BY PatNo"),
              ElementsAre("MLT1|Ann", "MLT2|Bob", "MLT3|Dee", "X3|Cy"));
}

TEST_F(Rb470Windows, Series3AsksForASelectionAndKeepsItThroughTheExportView) {
  ASSERT_TRUE(StartWith("S3"));
  AddAudiogram("ABCDEFGHIJKLMNOP", "01/01/2019");
  instrument.records = {SampleLine{"P1"}.Bytes(), SampleLine{.patNo = "P2", .date = "15/06/2020"}.Bytes()};
  Press(Window(), "mnuImportRB470");
  // The filter offers the current patient's number cut to 14 letters. CommandTodays then replaces
  // that choice with the date of the test clock, 15/06/2020, and the request asks for AFTER that
  // day. P2, dated the same day, is included, while P1 of 01/06/2020 is not.
  WhenDialogOpens("FormRB470Filter", [](QWidget& filter) {
    Press(filter, "Option1(1)");
    Press(filter, "CommandCurrent");
    EXPECT_EQ(TextOf(filter, "TextFilter"), "ABCDEFGHIJKLMN");
    Press(filter, "CommandTodays");
    Press(filter, "CommandStart");
  });
  Press(*ImportForm(), "CommandImport");
  EXPECT_EQ(instrument.Received(), "ECHO,OFF\r\nEXPORT,BATCH,MODE3,AFTER,15/06/2020,\r\n");

  Press(Window(), "mnuExportRB470");
  // Both windows are open at once and must show their own record: the export the stored patient,
  // the import the P2 it received. Looking at either must not use up the lines, as P2 is stored
  // afterwards.
  for (const auto& [form, patNo] : {std::pair(ExportForm(), "ABCDEFGHIJKLMN"), {ImportForm(), "P2"}}) {
    WhenDialogOpens("FormViewRB470", [patNo](QWidget& view) {
      EXPECT_THAT(TextOf(view, "txtViewRB470"), HasText(patNo));
      EXPECT_THAT(TextOf(view, "TextCvtFile"), HasText("S Patient No"));
      view.close();
    });
    Press(*form, "CommandView");
  }
  Store(1);
  EXPECT_THAT(Rows("PatNo", "TestDetails ORDER BY PatNo"), ElementsAre("ABCDEFGHIJKLMNOP", "P2"));
}

// The shown test's details were stored twice, so that neither row can be said to be its own.
TEST_F(Rb470Windows, TakesNoCurrentValueFromATestThatCannotBeToldApart) {
  ASSERT_TRUE(StartWith("S3"));
  AddAudiogram("P1", "01/01/2019", 10,
               [](AudiogramEditor& editor) { editor.Details()[Field::Company] = "Acme"; });
  GetDatabase().Execute("INSERT INTO TestDetails SELECT * FROM TestDetails");
  prompts.Expect("The tests of patient P1 on 01/01/2019 at 09:00:00 cannot be told apart");
  // The second row was written directly to the database, so the register is shown anew before the
  // filter asks for values of the current test.
  Window().Browser().ShowRegister();
  Press(Window(), "mnuImportRB470");
  WhenDialogOpens("FormRB470Filter", [](QWidget& filter) {
    // The patient number is the patient's own; the company would be either row's.
    for (const auto& [option, taken] : {std::pair("Option1(1)", "P1"), {"Option1(6)", ""}}) {
      Press(filter, option);
      Press(filter, "CommandCurrent");
      EXPECT_EQ(TextOf(filter, "TextFilter"), taken) << option;
    }
    filter.close();
  });
  Press(*ImportForm(), "CommandImport");
}

TEST_F(Rb470Windows, Series1AsksForSexAndBirthDateAndKeepsStoredNames) {
  ASSERT_TRUE(StartWith("S1"));
  AddAudiogram("P1", "01/01/2019");
  instrument.format = SimulatedRb470::Format::Frames;
  // The names are empty. A stored patient must keep the surname on file, as P1 does below, while
  // the new patient P2 gets a dash.
  instrument.records = {SampleLine{"P1", "", ""}.Bytes(), SampleLine{"P2", "", ""}.Bytes()};
  Press(Window(), "mnuImportRB470");
  Press(*ImportForm(), "CommandImport");
  EXPECT_EQ(port->Settings().stopBits, 2);
  EXPECT_EQ(port->Settings().handshake, LineSettings::Handshake::RtsCts);

  // Each view shows the conversion file that lays out its lines, whatever the series.
  Press(Window(), "mnuExportRB470");
  for (const auto& [form, file] :
       {std::pair(ImportForm(), "frame, series 1."), {ExportForm(), "record, series 3, 4 and 5."}}) {
    WhenDialogOpens("FormViewRB470", [file](QWidget& view) {
      EXPECT_THAT(TextOf(view, "TextCvtFile"), HasText(file));
      view.close();
    });
    Press(*form, "CommandView");
  }
  ExportForm()->close();

  // The two dialogs have the same name, so the handler for the second is set from within the
  // first. P1 is stored already and its birth date is filled in. P2 is first confirmed without a
  // date, which brings the message Invalid Date and leaves the dialog open; the digits 04051966
  // then become 1966-05-04.
  WhenDialogOpens("FormS1PatSex", [](QWidget& known) {
    EXPECT_EQ(TextOf(known, "MaskDOB"), "01/01/1980");
    Press(known, "Command1");
    WhenDialogOpens("FormS1PatSex", [](QWidget& unknown) {
      EXPECT_EQ(TextOf(unknown, "Label2"), "P2");
      Press(unknown, "Command1");
      Press(unknown, "Option1(1)");
      Type(unknown, "MaskDOB", "04051966");
      Press(unknown, "Command1");
    });
  });
  prompts.Expect("save 2 record(s)", Answer::Yes);
  prompts.Expect("Invalid Date");
  prompts.Expect(" 2  record(s) added");
  Press(*ImportForm(), "CommandStore");
  EXPECT_THAT(Rows("PatNo, Surname, Sex, DOB", "PatDetails ORDER BY PatNo"),
              ElementsAre("P1|SurnameP1|Male|1980-01-01", "P2|-|Female|1966-05-04"));

  instrument.records = {SampleLine{""}.Bytes()};
  Press(Window(), "mnuImportRB470");
  Press(*ImportForm(), "CommandImport");
  prompts.Expect("save 1 record(s)", Answer::Yes);
  prompts.Expect("There must be a Patient Number");
  Press(*ImportForm(), "CommandStore");
}

// Series 1 asks only the first record received for a patient number, so the lines that a failed store left
// are stored whatever their first record holds.
TEST_F(Rb470Windows, Series1StoresTheLinesThatAFailedStoreLeft) {
  ASSERT_TRUE(StartWith("S1"));
  instrument.format = SimulatedRb470::Format::Frames;
  instrument.records = {SampleLine{"P1"}.Bytes(), SampleLine{""}.Bytes(), SampleLine{"P3"}.Bytes()};
  Press(Window(), "mnuImportRB470");
  Press(*ImportForm(), "CommandImport");
  // Closes the given number of dialogs in turn. The handler for the next one is set before the
  // current one closes, because the next may open straight after. The function refers to itself,
  // so it has to outlive the handlers.
  std::function<void(int)> closeEach = [&](int count) {
    if (count > 0)
      WhenDialogOpens("FormS1PatSex", [&, count](QWidget& form) {
        closeEach(count - 1);
        form.close();
      });
  };

  GetDatabase().Execute(
      "CREATE TEMP TRIGGER refuse BEFORE INSERT ON PatDetails WHEN NEW.PatNo LIKE 'MLT%' BEGIN SELECT "
      "RAISE(ABORT, 'no'); END");
  // Three records are offered but two dialogs appear: the question comes as a record's turn is
  // reached, and the store ends at the second. Closing a dialog without an answer does not keep P1
  // from being stored.
  closeEach(2);
  prompts.Expect("save 3 record(s)", Answer::Yes);
  prompts.Expect("(storeimportdataindatabase:954)\nNothing from record 2 onwards has been stored.");
  Press(*ImportForm(), "CommandStore");

  GetDatabase().Execute("DROP TRIGGER refuse");
  closeEach(2);
  // The first line left has no patient number and now gets MLT1, so the refused attempt used up no
  // number.
  Store(2);
  EXPECT_THAT(Rows("PatNo", "PatDetails ORDER BY PatNo"), ElementsAre("MLT1", "P1", "P3"));
}

TEST_F(Rb470Windows, ExportAsksFirstAndCancelStopsIt) {
  ASSERT_TRUE(StartWith("S3"));
  for (const char* patNo : {"P1", "P2", "P3"}) AddAudiogram(patNo, "01/01/2019");
  Press(Window(), "mnuExportRB470");
  prompts.Expect("export 3 records", Answer::Yes);
  prompts.Expect("erase all existing records", Answer::Yes);
  // Erasing is confirmed twice. A No to the second question calls off the whole export, so not
  // even ECHO,OFF is sent.
  prompts.Expect("Erase all the records", Answer::No);
  Press(*ExportForm(), "CommandExport");
  EXPECT_EQ(instrument.Received(), "");

  // Cancels once two of the three records have arrived. The transfer is still closed with
  // IMPORT,COMPLETE, and the question that follows names the two records sent, not the three
  // chosen.
  clock.onAdvance = [this] {
    if (instrument.records.size() != 2) return;
    EXPECT_EQ(Find<QProgressBar>(*ExportForm(), "ProgressBar1")->value(), 2);
    Press(*ExportForm(), "CommandCancel");
  };
  prompts.Expect("export 3 records", Answer::Yes);
  prompts.Expect("erase all existing records", Answer::No);
  prompts.Expect("Have 2 record(s) been successfully received?", Answer::Yes);
  Press(*ExportForm(), "CommandExport");
  EXPECT_TRUE(instrument.Received().endsWith("IMPORT,COMPLETE\r\n"));
  EXPECT_FALSE(ExportForm());
}

TEST_F(Rb470Windows, TheConnectionTabDrivesTheLinkAndTheWindows) {
  ASSERT_TRUE(StartWith("S3"));
  Press(Window(), "mnuImportRB470");
  Press(*ImportForm(), "Command1");
  QDialog* config = Form("FormConfig");
  ASSERT_TRUE(config);
  EXPECT_TRUE(Find(*config, "ComboPorts")->isVisible());

  // A choice takes effect at once, before CommandOK. A pushing series turns off export and import
  // on request and shows Label1; going back to model 0 in between checks that this is undone as
  // well.
  for (const auto& [option, pushes] : {std::pair("OptionRB470Model(0)", false),
                                       {"OptionRB470Model(2)", true},
                                       {"OptionRB470Model(0)", false},
                                       {"OptionRB470Model(3)", true}}) {
    Press(*config, option);
    EXPECT_NE(Find<QAction>(Window(), "mnuExportRB470")->isEnabled(), pushes);
    EXPECT_NE(Find(*ImportForm(), "CommandImport")->isEnabled(), pushes);
    EXPECT_EQ(Find(*ImportForm(), "Label1")->isVisible(), pushes);
  }
  Press(*config, "CommandOK");
  // The link listens for the newly chosen series without a restart, and the window that was
  // already open takes the record.
  Push({"P1"});
  EXPECT_EQ(ImportForm()->windowTitle(), "Import from RB470 S5");
  EXPECT_EQ(TextOf(*ImportForm(), "TextLines"), "1");
}

}  // namespace
}  // namespace selvanix::mirelton
