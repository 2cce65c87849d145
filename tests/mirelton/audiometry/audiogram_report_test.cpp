/*
 * Prints audiogram reports, batches and the register summary to a PDF file, then reads its text
 * and pixels back to compare with what was stored. The Reports fixture shares one path, one
 * printer and one set of sources; a test adds audiograms, alters settings or database rows,
 * prints, and examines the pages. Expected prompts are queued before the call that raises them.
 * Later tests cover page ranges, stopping part way and output that cannot be written.
 */
#include "mirelton/audiometry/audiogram_report.h"

#include <algorithm>
#include <span>

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/audiometry/ten_db_shift.h"
#include "mirelton/patients/print_job.h"
#include "mirelton/patients/register_summary.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "support/mirelton/practice.h"
#include "support/printed_pdf.h"

namespace selvanix::mirelton {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Not;

class Reports : public Practice {
 protected:
  Reports() {
    printer.setOutputFileName(path);
    SetUpPrinter(printer, "Test", QPageLayout::Portrait);
  }

  PrintedPdf Print(const Report& report) {
    PrintReport(printer, report);
    return PrintedPdf(path);
  }

  PrintedPdf Print(const TestKey& test) { return Print(AudiogramReport(services, sources, test)); }

  const QString path = folder.File("report.pdf");
  QPrinter printer{QPrinter::HighResolution};
  ChartResources charts;
  QuestionTexts questions{"Any noise today?", "Any medicine?"};
  const PickLists pickLists{{"[Printer]", "Works Surgery"}};
  // Members are built in the order they are declared, so this must follow charts, questions and
  // pickLists. Settings changed later still take effect: the test of the bands alters
  // settings.chart between prints.
  const ReportSources sources{settings, charts, questions, pickLists};
  Register listed{database, Side::Audiometry};
};

bool HasColour(const QImage& picture, const QColor& colour) {
  // As RGB32, each pixel is one opaque 32-bit QRgb and rows have no padding, so the buffer can be
  // searched as one flat array.
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  const std::span all(reinterpret_cast<const QRgb*>(pixels.bits()), pixels.sizeInBytes() / sizeof(QRgb));
  return std::ranges::find(all, colour.rgb()) != all.end();
}

TEST_F(Reports, AnAudiogramIsOnePageAboutThatTest) {
  AddAudiogram("A1", "01/03/2009", 15, [](AudiogramEditor& e) { e.Details()[Field::Address1] = "Old Road"; });
  // No address is set here, yet Old Road is expected in print: it must come forward from 2009, and
  // New Road must not reach back from 2011. The lone -5 would show if ears or columns were
  // swapped.
  const TestKey test = AddAudiogram("A1", "01/03/2010", 35, [](AudiogramEditor& e) {
    e.Details()[Field::Company] = "<b>Acme & Co";
    e.Details()[Field::Notes] = "Wax removed";
    e.Results().thresholds[Ear::Right][Frequency::Hz125] = "-5";
    e.Results().answers[0] = {AnswerCode::No};
    e.Results().answers[1] = {AnswerCode::Text, "Aspirin"};
    e.Results().answers[49] = {AnswerCode::Yes};
  });
  AddAudiogram("A1", "01/03/2011", 55, [](AudiogramEditor& e) { e.Details()[Field::Address1] = "New Road"; });

  const QStringList pages = Print(test).Pages();
  ASSERT_EQ(pages.size(), 1);
  for (const QString& text :
       {QString("Works Surgery"), Rows("Categorisation", "TestDetails").at(1).simplified()}) {
    EXPECT_THAT(pages[0], HasText(text));
  }
  // Answers are indexed from 0 but numbered from 1, so answers[49] prints as 50, without wording
  // because only two questions are set. The company must come out as typed, not be taken as
  // markup.
  for (const char* text :
       {"A1, Alex SurnameA1, on 01/03/2010", "Old Road", "<b>Acme & Co", "35 35 Current -5 35",
        "Previous 15 15", "previous test, 01/03/2009", "Wax removed",
        "1 Any noise today? No 2 Any medicine? Aspirin 50 Yes", "Page 1 of 1"}) {
    EXPECT_THAT(pages[0], HasText(text));
  }
}

// A test that has lost its details is listed, and is the previous test of the one after it for the chart, the
// report and the 10 dB check alike: none passes over it to an older test.
TEST_F(Reports, ThePreviousTestMayBeOneThatHasLostItsDetails) {
  AddAudiogram("A1", "01/03/2009", 10);
  AddAudiogram("A1", "01/03/2010", 20);
  const TestKey latest = AddAudiogram("A1", "01/03/2011", 30);
  // This gives the oldest test a +10 category, so a check that passed over the middle test would
  // find one and the prompt expected below would not come.
  database.Execute("UPDATE TestDetails SET Categorisation = '+10:3kL ' WHERE DateofTest = '2009-03-01'");
  database.Execute("DELETE FROM TestDetails WHERE DateofTest = '2010-03-01'");

  AudiogramEditor editor(services, settings, Driver::User);
  editor.Show(latest);
  EXPECT_EQ(editor.Previous().moment.date, QDate(2010, 3, 1));
  EXPECT_THAT(Print(latest).Pages().value(0), HasText("previous test, 01/03/2010"));
  prompts.Expect("The previous test does not have +10dB categorisation.");
  UpdatePlus10Categorisation(services, latest);
}

TEST_F(Reports, LongNotesAndManyAnswersAreNeverCut) {
  QStringList words;
  for (int i = 0; i < 2000; ++i) words << "word" + QString::number(i);
  questions.fill("Asked?");
  const TestKey test = AddAudiogram("A1", "01/03/2010", 10, [&](AudiogramEditor& e) {
    e.Details()[Field::Notes] = words.join(' ');
    e.Results().answers.fill({AnswerCode::Text, QString(kAnswerSize, 'W')});
  });
  const QStringList pages = Print(test).Pages();
  EXPECT_THAT(pages,
              Each(AllOf(HasText("A1, Alex SurnameA1"), HasText(" of " + QString::number(pages.size())))));
  EXPECT_THAT(pages.sliced(1, 2), Each(HasText("Notes (continued)")));
  EXPECT_THAT(pages.last(), HasText("Questionnaire (continued)"));
  EXPECT_EQ(pages.join(' ').split(' ').filter("word"), words);
  // The practice name also holds a W, so it is taken out before the answers' letters are counted.
  EXPECT_EQ(pages.join(' ').remove("Works").count('W'), kQuestionCount * kAnswerSize);
}

TEST_F(Reports, BandsArePrintedOnlyWhenAskedFor) {
  const TestKey test = AddAudiogram("A1", "01/03/2010");
  for (const auto& [bands, printBands] : {std::pair(true, false), {false, true}, {true, true}}) {
    settings.chart = {bands, printBands};
    const PrintedPdf printed = Print(test);
    EXPECT_EQ(HasColour(printed.Picture(), charts.bandColours[Band::Severe]), bands && printBands);
    EXPECT_EQ(printed.Pages().first().contains("Normal Hearing Mild Loss"), bands && printBands);
  }
}

TEST_F(Reports, ABatchHasEachListedTestWithItsChartsUntilItIsStopped) {
  for (const char* patNo : {"A1", "B2", "C3"}) AddAudiogram(patNo, "01/03/2010");
  listed.SetPatientListQuery();
  // The callback receives the number of tests done and stops the batch by returning false; at 2
  // that leaves A1 unprinted.
  BatchPrint(services, sources, listed, printer, [](int done) { return done < 2; });
  EXPECT_THAT(
      PrintedPdf(path).Pages(),
      ElementsAre(HasText("SurnameC3"), AllOf(HasText("SurnameB2"), HasText("120"), Not(HasText("C3")))));
}

TEST_F(Reports, ABatchReportsEachTestThatCannotBeReadAndPrintsAllTheOthers) {
  for (const char* patNo : {"A1", "B2", "C3", "D4"}) AddAudiogram(patNo, "01/03/2010");
  database.Execute("DELETE FROM TestResultsRight WHERE PatNo = 'D4'");
  database.Execute("DELETE FROM TestResultsLeft WHERE PatNo = 'B2'");
  listed.SetPatientListQuery();
  // The list runs from D4 down to A1, so the prompts are expected in that order.
  for (const char* patNo : {"D4", "B2"}) {
    prompts.Expect(
        QString("An error has occurred: The results of this test are missing. Patient No. %1, test "
                "of 01/03/2010 09:00:00. Error No: 3021 (printaudiogram:954)")
            .arg(patNo));
  }
  QList<int> told;
  BatchPrint(services, sources, listed, printer, [&told](int done) {
    told.append(done);
    return true;
  });

  EXPECT_EQ(prompts.LastMessage().title, "Error");
  EXPECT_THAT(
      ReadLines(folder.File("err.log")),
      ElementsAre(HasText("Patient No. D4, test of 01/03/2010 09:00:00."), HasText("Patient No. B2")));
  // A test that fails still counts as done, so progress reaches 4 although only two pages are
  // printed.
  EXPECT_THAT(told, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(PrintedPdf(path).Pages(), ElementsAre(HasText("SurnameC3"), HasText("SurnameA1")));
}

TEST_F(Reports, TheSummaryListsTheRowsInOrderUnderHeadsOnEveryPage) {
  QStringList surnames;
  // Patients are added from 199 down to 100, so the ascending order in print is not that of entry.
  // The filter compares text, which agrees with numeric order as each number has three digits; 90
  // rows remain.
  for (int i = 199; i >= 100; --i) {
    AddAudiogram(QString::number(i), "01/03/2010");
    if (i >= 110) surnames.prepend("Surname" + QString::number(i));
  }
  listed.SetQuery({.filter = {"test.PatNo >= '110'"}, .orderBy = "test.PatNo"});
  const Report summary = RegisterSummary(listed, QDate(2020, 5, 4));
  const QStringList pages = Print(summary).Pages();
  ASSERT_GT(pages.size(), 1);
  EXPECT_THAT(pages,
              Each(AllOf(HasText("Patient No Surname"), HasText("04/05/2020"), HasText("Filter: On"))));
  EXPECT_EQ(pages.join(' ').split(' ').filter("Surname1"), surnames);

  printer.setFromTo(2, 2);
  EXPECT_THAT(Print(summary).Pages(), ElementsAre(pages[1]));

  QFile::remove(path);
  EXPECT_FALSE(PrintReport(printer, summary, [](int page, int /*pageCount*/) { return page < 2; }));
  EXPECT_FALSE(QFile::exists(path));

  // Stopped once its pages have begun to go, it leaves the file that was there as it was.
  printer.setPageRanges({});
  WriteFile(path, "Last month's");
  // The page count is 0 until it is known, so this callback lets that stage finish and stops at
  // page 2 of the output itself.
  EXPECT_FALSE(
      PrintReport(printer, summary, [](int page, int pageCount) { return pageCount == 0 || page < 2; }));
  EXPECT_EQ(ReadFile(path), "Last month's");
}

TEST_F(Reports, AFailureIsAPrinterError) {
  const TestKey test = AddAudiogram("A1", "01/03/2010");
  const auto fails = [&](const char* message) {
    prompts.Expect(message);
    EXPECT_FALSE(AttemptPrinting(errors, "printaudiogram", [&] { Print(test); }));
    EXPECT_EQ(prompts.LastMessage().title, "Printer Error");
  };
  printer.setOutputFileName(folder.File("missing") + "/report.pdf");
  fails("Error No: 482 (printaudiogram:954)");
  // This device opens normally but refuses writes for lack of space, so the failure comes later
  // than with the missing folder.
  printer.setOutputFileName("/dev/full");
  fails("Error No: 482");
  // The output is still /dev/full, so getting the A4 message instead of 482 shows that the paper
  // size is tested before a write failure can be reported.
  printer.setPageSize(QPageSize(QPageSize::A5));
  fails("set to A4. (printaudiogram:1024)");

  // Size and path are put back first, or their errors would hide the one about missing results.
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(path);
  database.Execute("DELETE FROM TestResultsRight");
  fails("The results of this test are missing. Error No: 3021 (printaudiogram:954)");
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace selvanix::mirelton
