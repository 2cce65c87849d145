/*
 * Works the results page of a running program through its widgets, and judges it by their texts,
 * by images of the charts and by the stored rows. The fixture stores three tests of one patient,
 * whose levels of 10, 20 and 30 tell them apart in each check. Some tests alter rows by SQL,
 * behind the page's back, and most of these then have the register shown again. The last test
 * opens the age tables in a window of its own, with tables that it has changed.
 */
#include <QAbstractButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "mirelton/audiometry/chart_painter.h"
#include "mirelton/audiometry/ui/frm_age_tables.h"
#include "support/mirelton/app/running_mirelton.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// A man with three tests, at 10, 20 and 30 dB, on charts with the colour bands and the predictive band.
class AudiogramsPageTest : public RunningMirelton {
 protected:
  void SetUp() override {
    // The settings are saved before Start, so that the program comes up with both bands on.
    Settings settings = LoadSettings(folder);
    settings.chart = {.bands = true, .predictive = true};
    SaveSettings(settings, folder);
    ASSERT_TRUE(Start());
    AddAudiogram("A1", "01/03/2009", 10);
    AddAudiogram("A1", "01/03/2010", 20);
    AddAudiogram("A1", "01/03/2011", 30);
    Window().ShowPage(FormMain::ResultsPage);
  }

  QStringList Shown(const QStringList& names) {
    QStringList texts;
    for (const QString& name : names) texts << TextOf(Window(), name);
    return texts;
  }

  // Gives the shown test's number, the count of tests, the shown test's date and level, and then
  // the date and level of the test before it.
  QStringList Position() {
    return Shown({"LabelRecNo(0)", "LabelRecNo(1)", "Label2(8)", "Text1(21)", "Label2(9)", "Text2(0)"});
  }

  QImage Chart(int ear) { return Find(Window(), QString("PicGraph(%1)").arg(ear))->grab().toImage(); }
  QScrollBar* ScrollBar() { return Find<QScrollBar>(Window(), "VScrollResults"); }
};

TEST_F(AudiogramsPageTest, ScrollsFromTheNewestTestToTheOldest) {
  EXPECT_THAT(Position(), ElementsAre("3", "3", "01/03/2011 09:00:00", "30", "01/03/2010 09:00:00", "20"));
  EXPECT_FALSE(Find<QAbstractButton>(Window(), "CheckBaselineLeft")->isChecked());
  // The bar runs against the numbering: its minimum is the newest test, number 3, and its maximum
  // the oldest, number 1. Only the oldest is ticked as the baseline, and it has no earlier test
  // beside it.
  ScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
  EXPECT_THAT(Position(), ElementsAre("1", "3", "01/03/2009 09:00:00", "10", "", ""));
  EXPECT_EQ(TextOf(Window(), "RichTextBoxCat"), Rows("Categorisation", "TestDetails ORDER BY DateofTest")[0]);
  EXPECT_TRUE(Find<QAbstractButton>(Window(), "CheckBaselineLeft")->isChecked());

  Press(Window(), "Insert Record");
  // The new test is compared with the newest stored one, even though the bar stood on the oldest.
  // Cancel returns to the oldest, at value 2.
  EXPECT_THAT(Shown({"Label2(8)", "Text1(0)", "Label2(9)", "Text2(20)", "RichTextBoxCat"}),
              ElementsAre("", "", "01/03/2011 09:00:00", "30", ""));
  EXPECT_FALSE(ScrollBar()->isEnabled());
  Press(Window(), "CancelEdit");
  EXPECT_EQ(ScrollBar()->value(), 2);

  Press(Window(), "New Patient");
  EXPECT_THAT(Position(), ElementsAre("1", "1", "", "", "", ""));
}

// As another program or a damaged file leaves them, the two newest tests were stored without a time.
TEST_F(AudiogramsPageTest, ShowsTheDateAloneOfATestStoredWithoutATime) {
  // The time is cleared in all five tables, under either column name, so that the rows of one test
  // still agree with each other. The test of 2009 keeps its time, which gives a mix of both kinds.
  for (const char* table : {"TestResultsLeft", "TestResultsRight", "TestQuestions"}) {
    GetDatabase().Execute(QString("UPDATE %1 SET TestTime = NULL WHERE TestDate > '2009-03-01'").arg(table));
  }
  for (const char* table : {"TestDetails", "PatDetails"}) {
    GetDatabase().Execute(
        QString("UPDATE %1 SET TimeofTest = NULL WHERE DateofTest > '2009-03-01'").arg(table));
  }
  Window().Browser().ShowRegister();
  EXPECT_THAT(Position(), ElementsAre("3", "3", "01/03/2011", "30", "01/03/2010", "20"));
  EXPECT_FALSE(Find<QAbstractButton>(Window(), "CheckBaselineLeft")->isChecked());
  ScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
  EXPECT_THAT(Position(), ElementsAre("2", "3", "01/03/2010", "20", "01/03/2009 09:00:00", "10"));

  // A new test after one without a time counts the patient's tests, as after any other.
  ScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
  Press(Window(), "Insert Record");
  EXPECT_THAT(Position(), ElementsAre("3", "3", "", "", "01/03/2011", "30"));
}

TEST_F(AudiogramsPageTest, ChartsAndStoresWhatIsTyped) {
  // Nothing can be typed before Insert Record or Edit, so the stored 30 stays.
  Type(Window(), "Text1(0)", "55");
  EXPECT_EQ(TextOf(Window(), "Text1(0)"), "30");

  Press(Window(), "Insert Record");
  QCoreApplication::processEvents();
  EXPECT_EQ(Window().focusWidget()->objectName(), "Text1(18)");
  const QImage left = Chart(0);
  const QImage right = Chart(1);
  // The last digit is refused, since 125 is above the highest level, 120. The box keeps 12, which
  // is the value found in the stored row at the end.
  Type(Window(), "Text1(20)", "125");
  EXPECT_EQ(Chart(0), left);
  EXPECT_NE(Chart(1), right);

  // Tab leads through the frequencies in their order, and from the left ear to the right.
  Find(Window(), "Text1(1)")->setFocus();
  QTest::keyClicks(Window().focusWidget(), "-10");
  // Each entry goes to the next frequency, from 750 Hz up to 8 kHz. A lone minus is stored as
  // nothing, 1200 as 120, -0 as 0 and 007 as 7.
  for (const char* typed : {"-", "1200", "-11", "4x", "-0", "007", "7", "8"}) {
    QTest::keyClick(Window().focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(Window().focusWidget(), typed);
  }
  QTest::keyClick(Window().focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(Window().focusWidget()->objectName(), "Text1(20)");

  // The box keeps the digits as typed, and the level is stored as a number.
  EXPECT_EQ(TextOf(Window(), "Text1(6)"), "007");
  Press(Window(), "Post");
  EXPECT_EQ(Rows("[500Hz],[750Hz],[1kHz],[1_5kHz],[2kHz],[3kHz],[4kHz],[8kHz]", "TestResultsLeft").last(),
            "-10||120|||0|7|8");
  EXPECT_EQ(Rows("[125Hz],[250Hz]", "TestResultsRight").last(), "12|");
}

TEST_F(AudiogramsPageTest, KeepsAStoredThresholdThatCouldNotBeTyped) {
  // Neither value can be typed, one being too high and the other no number. Saving without
  // touching the boxes must write both back unchanged.
  GetDatabase().Execute("UPDATE TestResultsLeft SET [250Hz] = '130', [500Hz] = 'no resp'");
  Press(Window(), "Edit");
  EXPECT_THAT(Shown({"Text1(0)", "Text1(1)"}), ElementsAre("130", "no resp"));
  Press(Window(), "Post");
  EXPECT_EQ(Rows("[250Hz],[500Hz]", "TestResultsLeft").last(), "130|no resp");
}

TEST_F(AudiogramsPageTest, ShowsThePredictiveBandOnlyBehindAStoredTest) {
  const auto hasBand = [this] {
    const QImage chart = Chart(0);
    // Samples one pixel beside the 6 kHz line at 13 dB. It has to stay clear of curves and
    // symbols, because anything drawn over it would hide the band's exact grey.
    const QPointF inBand = ChartPoint(chart.rect(), Frequency::Hz6000, 13) + QPointF(8, 0);
    return chart.pixelColor(inBand.toPoint()) == QColor(230, 230, 230);
  };
  EXPECT_TRUE(hasBand());
  Press(Window(), "Edit");
  EXPECT_FALSE(hasBand());
  Press(Window(), "CancelEdit");
  EXPECT_TRUE(hasBand());
}

TEST_F(AudiogramsPageTest, OffersTheColourKeyOnlyWithTheBands) {
  EXPECT_FALSE(Find(Window(), "PictureColourKey")->isVisible());
  Press(Window(), "CommandColourKey");
  EXPECT_TRUE(Find(Window(), "PictureColourKey")->isVisible());

  const QImage withBands = Chart(1);
  Press(Window(), "Configure");
  Press(Window(), "CheckBand");
  EXPECT_NE(Chart(1), withBands);
  EXPECT_FALSE(Find(Window(), "CommandColourKey")->isVisible());
  // Turning the bands on again brings back the button but not the key, which has to be asked for
  // anew.
  Press(Window(), "CheckBand");
  EXPECT_TRUE(Find(Window(), "CommandColourKey")->isVisible());
  EXPECT_FALSE(Find(Window(), "PictureColourKey")->isVisible());
}

TEST_F(AudiogramsPageTest, EmphasisesACategoryOutsideItsBrackets) {
  // Stores the category in every test, shows the register again and returns the first line with
  // its bold runs between asterisks.
  const auto runsOf = [this](const QString& category) {
    GetDatabase().Execute("UPDATE TestDetails SET Categorisation = '" + category + "'");
    Window().Browser().ShowRegister();
    const QTextBlock line = Find<QTextEdit>(Window(), "RichTextBoxCat")->document()->begin();
    QString marked;
    for (const QTextLayout::FormatRange& run : line.textFormats()) {
      const QString text = line.text().mid(run.start, run.length);
      marked += run.format.fontWeight() == QFont::Bold ? '*' + text + '*' : text;
    }
    return marked;
  };
  // Tags are shown as plain characters. Text outside brackets is bold, except for what follows a
  // second pair, and a bracket that is never closed stays plain to the end.
  EXPECT_EQ(runsOf("<i>2 "), "*<i>2 *");
  EXPECT_EQ(runsOf("PAM [1 2]  "), "*PAM *[1 2]* *");
  EXPECT_EQ(runsOf("PAM [1 2]  IPA [3 4]  "), "*PAM *[1 2]*  IPA *[3 4] ");
  EXPECT_EQ(runsOf("PAM [1 2]"), "*PAM *[1 2]");
  EXPECT_EQ(runsOf("PAM [1"), "*PAM *[1");
}

TEST_F(AudiogramsPageTest, ListsAndLooksUpAgeCorrections) {
  AgeCorrectionTables tables;
  tables.women.back().corrections[Frequency::Hz6000] = 22;
  FrmAgeTables window(tables, GetServices().errors);
  Press(window, "mnuFemale");
  const auto* grid = Find<QTableWidget>(window, "MSFlexGridMale");
  // Joins two cells of the last row: its label, " or over", and the 6 kHz correction changed
  // above. That row also answers for age 75 below.
  EXPECT_EQ(grid->item(40, 0)->text() + grid->item(40, 5)->text(), " or over22");

  const auto lookUp = [&](const QString& age, const QString& hertz, const QString& sex) {
    Type(window, "Text1", age);
    Type(window, "Text2", hertz);
    Type(window, "Text3", sex);
    Press(window, "Command1");
    return TextOf(window, "Text4");
  };
  EXPECT_EQ(lookUp("75", "6000", "female"), "22");
  EXPECT_EQ(lookUp("15", "6000", "M"), "0");
  prompts.Expect("Invalid freq Error No: 4000");
  // Both the frequency and the sex are wrong here, and only the frequency is reported. The sex is
  // refused once the frequency is a valid one.
  EXPECT_EQ(lookUp("40", "1500", "x"), "");
  prompts.Expect("invalid gender");
  EXPECT_EQ(lookUp("40", "1000", "x"), "");
}

}  // namespace
}  // namespace selvanix::mirelton
