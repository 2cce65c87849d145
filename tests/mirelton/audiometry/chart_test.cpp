/*
 * Tests the loading of the age tables and band colours, and the painting of one ear's chart.
 * ChartFiles puts the shipped tables in the practice folder, adds or replaces lines, loads them
 * and looks up the predicted band by sex and age; expected prompts must be queued before Load,
 * which raises them. Chart paints on a coloured sheet and samples single pixels at positions given
 * by ChartPoint.
 */
#include <QImage>
#include <QPainter>

#include "mirelton/audiometry/chart_painter.h"
#include "mirelton/audiometry/chart_resources.h"
#include "platform/text_files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using enum Frequency;

// A program folder with the two age tables as they are shipped.
class ChartFiles : public Practice {
 protected:
  ChartFiles() {
    for (const char* name : {"agedistM.tbl", "agedistF.tbl"}) Install(name);
    settings.chart.predictive = true;
  }

  // Each call starts again from the shipped file, so lines added by an earlier case do not pile
  // up. Added lines fall under the last frequency the shipped file selects until one of them
  // selects another.
  void Install(const QString& name, const QStringList& moreLines = {}) {
    WriteLines(folder.File(name), ReadLines(SourceFolder("data").File(name)) + moreLines);
  }

  ChartResources Load() { return LoadChartResources(services, settings.chart); }

  PredictiveBand BandAt(const ChartResources& resources, Sex sex, int daysOld) {
    const QDate born(1950, 1, 1);
    return resources.PredictiveBandFor(settings.chart, sex, born, born.addDays(daysOld));
  }

  // 60 x 365.25 days: one day less still gives the band of a younger age.
  static constexpr int kSixty = 21915;
};

TEST_F(ChartFiles, PredictBySexAndAge) {
  const ChartResources resources = Load();
  EXPECT_THAT(BandAt(resources, Sex::Male, kSixty), testing::Contains(PredictedLevels{Hz4000, 7, 28, 55}));
  EXPECT_THAT(BandAt(resources, Sex::Female, kSixty), testing::Contains(PredictedLevels{Hz4000, 1, 16, 35}));
  EXPECT_NE(BandAt(resources, Sex::Male, kSixty - 1), BandAt(resources, Sex::Male, kSixty));
  // At 366 days a year the age never falls short of the whole years meant.
  for (int years = 0; years <= 100; years += 5) {
    for (const Sex sex : {Sex::Male, Sex::Female}) EXPECT_EQ(BandAt(resources, sex, 366 * years).size(), 8);
  }

  EXPECT_TRUE(BandAt(resources, Sex::NotSpecified, kSixty).isEmpty());
  EXPECT_TRUE(BandAt(resources, Sex::Male, -200).isEmpty());
  EXPECT_TRUE(resources.PredictiveBandFor(settings.chart, Sex::Male, {}, QDate(2010, 1, 1)).isEmpty());
  // The tables are already loaded here, so the setting has to be obeyed at lookup too.
  settings.chart.predictive = false;
  EXPECT_TRUE(BandAt(resources, Sex::Male, kSixty).isEmpty());
}

TEST_F(ChartFiles, LaterLinesReplaceValuesOneByOne) {
  // A mismatched bracket and words after the age are accepted. An empty or absent place keeps the
  // shipped value, so at 60 only the 7 changes, to 1.5; a dash removes a value.
  Install("agedistM.tbl", {"{4000)", "[60 years, 1.5,", "[20],1,-,3"});
  const ChartResources resources = Load();
  EXPECT_THAT(BandAt(resources, Sex::Male, kSixty), testing::Contains(PredictedLevels{Hz4000, 1.5, 28, 55}));
  // Age 0 uses the row for 20, the one just altered.
  EXPECT_THAT(BandAt(resources, Sex::Male, 0), testing::Contains(PredictedLevels{Hz4000, 1, {}, 3}));
}

TEST_F(ChartFiles, ADashOrAValueThatIsNoNumberLeavesOnlyItsPointOut) {
  const PredictiveBand shipped{{Hz250, -4, 5, 17},   {Hz500, -3, 6, 18},  {Hz1000, -2, 7, 19},
                               {Hz2000, -1, 12, 29}, {Hz3000, 3, 20, 42}, {Hz4000, 7, 28, 55},
                               {Hz6000, 8, 32, 62},  {Hz8000, 10, 39, 74}};
  const qsizetype shippedLines = ReadLines(SourceFolder("data").File("agedistM.tbl")).size();
  struct Case {
    QStringList lines;
    std::optional<PredictedLevels> at2000;  // none for no point at all
    QList<int> toldLines;                   // counted from the first line added
  };
  // A dash clears a value silently; text that is no number clears it with a prompt. In the fourth
  // case a later line supplies 12, so nothing is told. In the fifth, two bad values on one line
  // make one prompt, and with all three values gone the point itself goes. The band has no 750 Hz
  // point, so bad values there go untold.
  const QList<Case> cases{
      {{"{2000}", "[60],-4,-,20"}, PredictedLevels{Hz2000, -4, {}, 20}, {}},
      {{"{2000}", "[60],,12,"}, PredictedLevels{Hz2000, {}, 12, 29}, {}},
      {{"{2000}", "[60],-4,twelve,20"}, PredictedLevels{Hz2000, -4, {}, 20}, {2}},
      {{"{2000}", "[60],-4,twelve,20", "[60],-4,12"}, PredictedLevels{Hz2000, -4, 12, 20}, {}},
      {{"{2000}", "[60],-,x, 5 dB", "[80], "}, std::nullopt, {2, 3}},
      {{"{750}", "[60],a,b,c"}, shipped[3], {}},
  };
  for (const auto& [lines, at2000, toldLines] : cases) {
    Install("agedistM.tbl", lines);
    // Clearing the log makes the count of its lines below belong to this case alone.
    RemoveFile(folder.File("err.log"));
    for (const int line : toldLines) {
      prompts.Expect(QString("Type mismatch in line %1 of agedistM.tbl Error No: 13 (initialise:954)")
                         .arg(shippedLines + line));
    }
    const ChartResources resources = Load();
    PredictiveBand expected = shipped;
    if (at2000)
      expected[3] = *at2000;
    else
      expected.remove(3);
    EXPECT_EQ(BandAt(resources, Sex::Male, kSixty), expected) << lines.join(" / ").toStdString();
    EXPECT_EQ(ReadLinesIfPresent(folder.File("err.log")).size(), toldLines.size());
    EXPECT_THAT(BandAt(resources, Sex::Female, kSixty),
                testing::Contains(PredictedLevels{Hz4000, 1, 16, 35}));
  }

  // Under the frequency that the shipped file selects last.
  Install("agedistM.tbl");
  Install("agedistF.tbl", {"[60],1,two,3"});
  prompts.Expect("of agedistF.tbl Error No: 13 (initialise:954)");
  const ChartResources resources = Load();
  EXPECT_EQ(BandAt(resources, Sex::Male, kSixty), shipped);
  EXPECT_THAT(BandAt(resources, Sex::Female, kSixty), testing::Contains(PredictedLevels{Hz8000, 1, {}, 3}));
}

TEST_F(ChartFiles, ALineWithNoValueToPlaceIsToldAndTheRestIsRead) {
  const QStringList shipped = ReadLines(SourceFolder("data").File("agedistM.tbl"));
  constexpr PredictedLevels kShipped{Hz4000, 7, 28, 55};
  struct Case {
    QStringList file;
    QStringList complaints;
    PredictedLevels atSixty;
  };
  // A heading that selects nothing is told and passed over, as no value stands directly under it.
  // In the third case {4000) then selects properly, so 1, 2, 3 replace the shipped values.
  const QList<Case> cases{
      {QStringList{"[Men]"} + shipped, {"Predictive File Age Error"}, kShipped},
      {shipped + QStringList{"{Notes}"}, {"PredictiveFile Freq Error"}, kShipped},
      {shipped + QStringList{"{ 4000}", "[Women]", "{4000)", "[60],1,2,3"},
       {"PredictiveFile Freq Error", "Predictive File Age Error"},
       {Hz4000, 1, 2, 3}},
  };
  for (const auto& [file, complaints, atSixty] : cases) {
    WriteLines(folder.File("agedistM.tbl"), file);
    for (const QString& complaint : complaints) prompts.Expect(complaint);
    const ChartResources resources = Load();
    EXPECT_THAT(BandAt(resources, Sex::Male, kSixty), testing::Contains(atSixty))
        << complaints.join(", ").toStdString();
    EXPECT_THAT(BandAt(resources, Sex::Female, kSixty),
                testing::Contains(PredictedLevels{Hz4000, 1, 16, 35}));
  }
}

TEST_F(ChartFiles, ABadOrMissingTableIsReportedAndLeavesNoBand) {
  struct Case {
    QStringList lines;
    QString complaint;
    int errorNumber;
  };
  // Unlike a value that is no number, these make the table fail: values under an unknown
  // frequency, an age with no row, a fourth value, nothing after the comma, a lone brace. The last
  // two bring only the numbered error.
  const QList<Case> cases{
      {{"{ 1000}", "[20],1,2,3"}, "PredictiveFile Freq Error", 9},
      {{"[21],1,2,3"}, "Predictive File Age Error", 9},
      {{"[20],1,2,3,4"}, "Tableindex Error", 9},
      {{"[20],"}, {}, 9},
      {{"{"}, {}, 5},
  };
  for (const auto& [lines, complaint, errorNumber] : cases) {
    Install("agedistM.tbl", lines);
    if (!complaint.isEmpty()) prompts.Expect(complaint);
    prompts.Expect(QString("of agedistM.tbl Error No: %1 (initialise:954)").arg(errorNumber));
    // The female table is intact here, yet a failure of the male one withholds its band as well.
    EXPECT_TRUE(BandAt(Load(), Sex::Female, kSixty).isEmpty()) << lines.join(" / ").toStdString();
  }

  RemoveFile(folder.File("agedistM.tbl"));
  prompts.Expect("Missing male age file");
  ChartResources resources = Load();
  EXPECT_TRUE(BandAt(resources, Sex::Female, kSixty).isEmpty());
  // Clearing the flag brings the band back, so the female table was loaded and merely held back.
  resources.predictiveWithheld = false;
  EXPECT_FALSE(BandAt(resources, Sex::Female, kSixty).isEmpty());
}

TEST_F(ChartFiles, ColoursGoByPositionAndABadFileLeavesTheBuiltInOnes) {
  // Names before the equals sign are ignored, and three numbers in turn make a colour. 49.6 rounds
  // to 50, 300 and -1 are held to 255 and 0, and colours without lines become black.
  WriteLines(folder.File("colourbands.txt"), {"Red= 200 ", "100", "=49.6", "r=300", "g=-1", "b=7"});
  EXPECT_THAT(Load().bandColours, testing::ElementsAre(QColor(200, 100, 50), QColor(255, 0, 7),
                                                       QColor(Qt::black), QColor(Qt::black)));

  // One bad line discards the whole file, its three good lines included. 40000 is refused, whereas
  // 300 above was only limited.
  for (const char* line : {"g=12=5", "", "40000"}) {
    WriteLines(folder.File("colourbands.txt"), {"1", "2", "3", line});
    prompts.Expect("Line 4 of colourbands.txt");
    EXPECT_EQ(Load().bandColours, kDefaultBandColours);
  }
}

// A chart in the middle of a green sheet.
class Chart : public testing::Test {
 protected:
  void Paint(const EarChart& chart) {
    // After this fill, a pixel that is still green was left unpainted.
    sheet_.fill(Qt::green);
    QPainter painter(&sheet_);
    PaintChart(painter, kArea, chart);
  }

  // `aside` is in hundredths of the chart's width.
  QColor At(Frequency frequency, double level, double aside = 0) const {
    return sheet_.pixelColor((ChartPoint(kArea, frequency, level) + QPointF(10 * aside, 0)).toPoint());
  }

 private:
  static constexpr QRectF kArea{50, 50, 1010, 800};
  QImage sheet_{1110, 900, QImage::Format_RGB32};
};

TEST_F(Chart, JoinsCrossesForTheLeftEarAndCirclesForTheRight) {
  EarChart chart;
  chart.current[Hz500] = 25;
  chart.current[Hz1000] = 45;
  chart.previous[Hz4000] = 75;
  Paint(chart);
  EXPECT_EQ(At(Hz500, 25), Qt::blue);
  // No level is set at 750 Hz; the joining line crosses it halfway, at (25 + 45) / 2 = 35.
  EXPECT_EQ(At(Hz750, 35), Qt::blue);
  EXPECT_EQ(At(Hz4000, 75), QColor(0, 180, 255));

  chart.ear = Ear::Right;
  Paint(chart);
  // The ring of a circle lies beside its centre. Left of the first point there is no joining line
  // that could be sampled by mistake.
  EXPECT_EQ(At(Hz500, 25, -2), Qt::red);
  EXPECT_EQ(At(Hz4000, 75, 1), Qt::magenta);
}

TEST_F(Chart, JoinsTheNeighboursOfAPointThatThePredictiveBandLacks) {
  constexpr QColor kBand(230, 230, 230);
  // At 500 Hz the first two lines run straight from 250 to 1000 Hz, so the band spans 5 to 45 with
  // its middle line in white at 15. At 2000 Hz the last line is joined at 25, so 23 is shaded and
  // 28 is not.
  Paint({.predictive = {{Hz250, 5, 15, 25},
                        {Hz500, {}, {}, 45},
                        {Hz1000, 5, 15, 25},
                        {Hz2000, 5, {}, {}},
                        {Hz3000, 5, 15, 25}}});
  EXPECT_EQ(At(Hz500, 15), Qt::white);
  EXPECT_EQ(At(Hz500, 7), kBand);
  EXPECT_EQ(At(Hz500, 40), kBand);
  EXPECT_EQ(At(Hz2000, 15), Qt::white);
  EXPECT_EQ(At(Hz2000, 23), kBand);
  EXPECT_EQ(At(Hz2000, 28), Qt::white);
}

TEST_F(Chart, ShadesTheBandsAndStaysInsideItsArea) {
  EarChart chart{.bands = kDefaultBandColours, .predictive = {{Hz250, 22, 25, 38}, {Hz500, 22, 25, 38}}};
  chart.current[Hz8000] = 140;
  Paint(chart);
  EXPECT_EQ(At(Hz1000, 15), Qt::white);
  EXPECT_EQ(At(Hz1000, 35), kDefaultBandColours[Band::Mild]);
  EXPECT_EQ(At(Hz1000, 85), kDefaultBandColours[Band::Severe]);
  // 35 dB lies in both the mild band and the predicted one here, and the grey must be painted on
  // top.
  EXPECT_EQ(At(Hz250, 35, 4), QColor(230, 230, 230));
  EXPECT_EQ(At(Hz250, 25, 4), Qt::white);
  // 140 dB lies beyond the chart's edge, so its symbol must not spill onto the sheet.
  EXPECT_EQ(At(Hz8000, 140), Qt::green);
}

}  // namespace
}  // namespace selvanix::mirelton
