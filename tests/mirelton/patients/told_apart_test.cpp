#include "mirelton/patients/record_browser.h"
#include "mirelton/vision/vision_store.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

constexpr auto kUntold = "The tests of patient A1 on 01/03/2010 at 09:00:00 cannot be told apart";

// A1 has two audiograms of one moment between two others, and the left ear's row of the first of the two is
// missing, as in a damaged file. B2 has an audiogram of the same moment.
class TwinWithoutARow : public Practice {
 protected:
  void SetUp() override {
    AddAudiogram("A1", "01/03/2009", 30);
    first_ = AddAudiogram("A1", "01/03/2010", 10, [](AudiogramEditor& job) {
      job.Results().answers[0] = {AnswerCode::Yes, {}};
    });
    second_ = AddAudiogram("A1", "01/03/2010", 20, [](AudiogramEditor& job) {
      job.Results().answers[1] = {AnswerCode::No, {}};
    });
    latest_ = AddAudiogram("A1", "01/03/2011", 40);
    AddAudiogram("B2", "01/03/2010", 50);
    RemoveFirstRow("TestResultsLeft", "A1");
    before_ = Dump(database);
  }

  // Of the patient's tests of 01/03/2010.
  void RemoveFirstRow(const QString& table, const QString& patNo) {
    database.Execute(QString("DELETE FROM %1 WHERE rowid = (SELECT MIN(rowid) FROM %1 WHERE PatNo = ? AND "
                             "TestDate = '2010-03-01')")
                         .arg(table),
                     patNo);
  }

  void ExpectRefused(const std::function<void()>& operation) {
    EXPECT_THAT(operation, FailsWith(ErrorNumber::TestRowsMismatched));
    EXPECT_EQ(Dump(database), before_);
  }

  AudiogramEditor editor{services, settings, Driver::User};
  TestKey first_;
  TestKey second_;
  TestKey latest_;
  QStringList before_;
};

TEST_F(TwinWithoutARow, ShowsNeitherTwinWithTheOthersRowsAndTheOtherTestsWhole) {
  RecordBrowser browser(services, editor);
  browser.ShowPatient("A1");
  EXPECT_EQ(editor.Key(), latest_);
  EXPECT_EQ(editor.Results().thresholds[Ear::Left][Frequency::Hz1000], "40");
  EXPECT_EQ(editor.Previous().moment, second_.moment);
  EXPECT_EQ(editor.Previous().thresholds, ThresholdTexts());

  for (const int position : {1, 2}) {
    prompts.Expect(kUntold);
    browser.ShowResult(position);
    EXPECT_THAT(prompts.LastMessage().text, HasText("Repair Database"));
    EXPECT_THAT(prompts.LastMessage().text, HasText("Error No: 4001 (updatedetailsdisplay:954)"));
    EXPECT_EQ(browser.ShownTest(), position == 1 ? second_ : first_);
    EXPECT_EQ(editor.Key(), std::nullopt);
    EXPECT_EQ(editor.Results().thresholds, ThresholdTexts());
    EXPECT_EQ(editor.Results().answers, Answers());
  }
  browser.ShowResult(3);
  EXPECT_EQ(editor.Results().thresholds[Ear::Right][Frequency::Hz125], "30");
  EXPECT_EQ(Dump(database), before_);
}

TEST_F(TwinWithoutARow, TellsVisionTestsApartTheSameWay) {
  const TestKey first = AddVisionTest(services, "V1", "01/03/2010");
  const TestKey second =
      AddVisionTest(services, "V1", "01/03/2010", [](VisionEditor& job) { job.Results().glasses = true; });
  RemoveFirstRow("VisionTest", "V1");
  before_ = Dump(database);

  VisionEditor vision(services, Driver::User);
  EXPECT_EQ(FindVisionResults(database, first), std::nullopt);
  ExpectRefused([&] { vision.Show(first); });
  ExpectRefused([&] { vision.BeginEdit(second); });
}

}  // namespace
}  // namespace selvanix::mirelton
