#include "instrument/records/file_names.h"
#include "mirelton/audiometry/audiogram_report.h"
#include "mirelton/audiometry/ten_db_shift.h"
#include "mirelton/audiometry/ui/audiograms_page.h"
#include "mirelton/exchange/instrument_runs.h"
#include "mirelton/exchange/rb470/export_buffer.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/print_job.h"
#include "mirelton/patients/record_browser.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "support/mirelton/practice.h"
#include "support/printed_pdf.h"
#include "support/widget_driver.h"

namespace selvanix::mirelton {
namespace {

// Fendra, which is never found to start.
class NoLauncher final : public Launcher {
 public:
  bool RunAndWait(const QString& /*program*/, const QStringList& /*arguments*/,
                  const Folder& /*folder*/) override {
    return false;
  }
};

// A1 and B1 each have tests of 2009 and 2010 at 10 dB and of 2011 at 40 dB; A1's of 2011 has then lost its
// details, as in a damaged file, while B1's tables agree. Each is then given a test of 2012 at 45 dB.
class TheTestBefore : public Practice {
 protected:
  void SetUp() override {
    for (const QString patNo : {"A1", "B1"}) {
      AddAudiogram(patNo, "01/03/2009", 10);
      AddAudiogram(patNo, "01/03/2010", 10);
      AddAudiogram(patNo, "01/03/2011", 40);
    }
    database.Execute("DELETE FROM TestDetails WHERE PatNo = 'A1' AND DateofTest = '2011-03-01'");
    WriteFile(folder.Program("Fendra"), {});
  }

  static TestKey Latest(const QString& patNo) { return {patNo, {QDate(2012, 3, 1), QTime(9, 0)}}; }

  // The levels at 1 kHz, left and right.
  static QString Levels(const ThresholdTexts& thresholds) {
    return thresholds[Ear::Left][Frequency::Hz1000] + ' ' + thresholds[Ear::Right][Frequency::Hz1000];
  }

 public:
  // The roads, each of which tells what it takes for the test before the patient's latest.

  // What the user sees of the previous test beside a new test of the patient.
  QString Entered(const QString& patNo) {
    AudiogramEditor editor(services, settings, Driver::User);
    editor.BeginNewTest(patNo);
    const QString described =
        MomentText(editor.Previous().moment) + ' ' + Levels(editor.Previous().thresholds);
    editor.Cancel();
    return described;
  }

  // What a launched test hands the instrument program.
  QString HandedToTheInstrument(const QString& patNo) {
    AudiogramEditor editor(services, settings, Driver::User);
    editor.BeginNewTest(patNo);
    const Kx470Port port(services, settings);
    NoLauncher launcher;
    const std::unique_ptr<SerialPort> rb470Port = MakeSystemSerialPort();
    InstrumentRuns runs(services, settings, editor, port, launcher, *rb470Port);
    prompts.Expect("Error running kx470");
    runs.LaunchorGet(InstrumentRuns::Run::Launch);
    editor.Cancel();
    return ReadLines(folder.File(instrument::kPreviousTestFile)).join(' ');
  }

  QString Shown(const QString& patNo) {
    AudiogramEditor editor(services, settings, Driver::User);
    RecordBrowser browser(services, editor);
    const ChartResources charts;
    const AudiogramsPage page(editor, browser, settings.chart, charts);
    browser.ShowRegister(RegisterQuery());
    EXPECT_TRUE(browser.ShowPatient(patNo));
    EXPECT_EQ(browser.ShownTest(), Latest(patNo));
    return TextOf(page, "Label2(9)") + ' ' + TextOf(page, "Text2(2)") + ' ' + TextOf(page, "Text2(11)");
  }

  // The previous test's date among the details, under the chart, and its table of levels.
  QString Printed(const QString& patNo) {
    const QString path = folder.File("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(path);
    SetUpPrinter(printer, "Test", QPageLayout::Portrait);
    const ChartResources charts;
    const QuestionTexts questions;
    const PickLists pickLists;
    PrintReport(printer, AudiogramReport(services, {settings, charts, questions, pickLists}, Latest(patNo)));
    const QString page = PrintedPdf(path).Pages().value(0);
    QStringList found;
    for (const char* pattern :
         {R"(Previous Test \S*)", R"(Dotted line: previous test, [\d/]*)", R"(Previous( -?\d+)+)"}) {
      const QRegularExpression expression(pattern);
      for (auto match = expression.globalMatch(page); match.hasNext();)
        found << match.next().captured().trimmed();
    }
    return found.join(" / ");
  }

  QString Exported(const QString& patNo) {
    Register rows(database, Side::Audiometry);
    rows.SetPatientListQuery();
    for (const RB470Record& record : FillRB470ExportBuffer(database, rows, [](int) {}).records) {
      if (record[Rb470Field::PatNo] == patNo && record[Rb470Field::TestDate] == "01/03/2012") {
        return record[Rb470Field::PreviousTest] + ' ' + Levels(ThresholdsOf(record, Rb470Test::Previous));
      }
    }
    return {};
  }

  QString Categorised(const QString& patNo) {
    return Rows("PreviousTest, Categorisation",
                "TestDetails WHERE PatNo = '" + patNo + "' AND DateofTest = '2012-03-01'")
        .join(' ');
  }

  // The check finds the test of 2010, which alone has a +10 dB category, when it passes over that of 2011.
  QString TenDbChecked(const QString& patNo) {
    database.Execute("UPDATE TestDetails SET Categorisation = '+10:3kL ' WHERE DateofTest = '2010-03-01'");
    prompts.Expect("previous test");
    UpdatePlus10Categorisation(services, Latest(patNo));
    return prompts.LastMessage().text;
  }
};

// Every road takes the test of 2011 for the one before that of 2012, or for the latest while that is entered,
// with its results: the same for A1 as for B1, whose file holds what the rules say of it.
TEST_F(TheTestBefore, IsTheListedTestBeforeWithItsResultsOnEveryRoad) {
  using Road = QString (TheTestBefore::*)(const QString& patNo);
  const struct {
    const char* road;
    Road seen;
    const char* seenOfB1;
    bool beforeTheTestOf2012 = false;
  } kRoads[] = {
      {"a new test's entry", &TheTestBefore::Entered, "01/03/2011 at 09:00:00 40 40", true},
      {"prev.tmp", &TheTestBefore::HandedToTheInstrument, "40,40,40", true},
      {"the window", &TheTestBefore::Shown, "01/03/2011 09:00:00 40 40"},
      {"the report", &TheTestBefore::Printed,
       "Previous Test 01/03/2011 / Dotted line: previous test, 01/03/2011 / Previous 40 40"},
      {"the RB470 export", &TheTestBefore::Exported, "01/03/2011 40 40"},
      {"Recategorise", &TheTestBefore::Categorised, "2011-03-01|"},
      {"the +10 dB check", &TheTestBefore::TenDbChecked,
       "The previous test does not have +10dB categorisation."},
  };
  for (const bool beforeTheTestOf2012 : {true, false}) {
    if (!beforeTheTestOf2012) {
      for (const QString patNo : {"A1", "B1"}) AddAudiogram(patNo, "01/03/2012", 45);
    }
    for (const auto& road : kRoads) {
      if (road.beforeTheTestOf2012 != beforeTheTestOf2012) continue;
      SCOPED_TRACE(road.road);
      const QString ofB1 = (this->*road.seen)("B1");
      EXPECT_THAT(ofB1, HasText(road.seenOfB1));
      EXPECT_EQ((this->*road.seen)("A1"), ofB1);
    }
  }
}

}  // namespace
}  // namespace selvanix::mirelton
