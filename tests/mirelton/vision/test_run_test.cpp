/*
 * Drives a TestRun through strings of one-letter presses and checks where it ends up and what it
 * scores. The fixture ties the run to a VisionEditor: a test starts, shows or edits a record
 * through the editor, presses keys on the run, then compares one compact state text. Judgements
 * change results only while the editor is editing, but moving between steps works without that.
 * The tests count on step 0 after BeginNewPatient or BeginNewTest, whereas BeginEdit leaves the
 * run on its current step.
 */
#include "mirelton/vision/test_run.h"

#include "mirelton/vision/slides.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

class Steps : public Practice {
 protected:
  // P and F are Pass and Fail, C is Clear, > and < are Next and Previous.
  void PressAll(const QString& keys) {
    // Only these five letters may be pressed: for a key it lacks, the const hash returns a null
    // member pointer, and calling through that is undefined.
    const QHash<QChar, void (TestRun::*)()> actions{{'P', &TestRun::Pass},
                                                    {'F', &TestRun::Fail},
                                                    {'C', &TestRun::Clear},
                                                    {'>', &TestRun::Next},
                                                    {'<', &TestRun::Previous}};
    for (const QChar key : keys) (run.*actions[key])();
  }

  // The step, the eye of an acuity step, then the far acuities and the depth score.
  QString State() const {
    // The far scores are read whatever the step, so at 7B, a near step, the text still shows the
    // far ones.
    const auto& acuity = run.Results().at[Distance::Far].acuity;
    const bool isAcuity = run.Step().kind == StepKind::Acuity;
    return QString("%1%2: %3 %4 %5, %6")
        .arg(run.TestFrame())
        .arg(isAcuity ? QString("BRL").at(static_cast<int>(run.CurrentEye())) : QString())
        .arg(acuity[Eye::Both])
        .arg(acuity[Eye::Right])
        .arg(acuity[Eye::Left])
        .arg(run.Results().depth);
  }

  // The run is built on the editor, so the editor must be declared first.
  VisionEditor editor{services, Driver::User};
  TestRun run{editor};
};

TEST_F(Steps, FollowsTheStoppingRules) {
  const auto passes = [](int count) { return QString(count, 'P'); };
  const std::pair<QString, const char*> cases[] = {
      {"<PF", "0: 0 0 0, 0"},
      {QString(16, '>'), "10L: 0 0 0, 0"},
      {QString(20, '>'), "11: 0 0 0, 0"},
      {">PPFPF", "1B: 4 0 0, 0"},
      {">PFFPPFFPPPFF", "2: 1 2 3, 0"},
      {">F>F", "1R: 0 0 0, 0"},
      {">" + passes(14), "1R: 14 0 0, 0"},
      {">" + passes(13) + "F", "1B: 13 0 0, 0"},
      {">" + passes(13) + "FP", "1R: 14 0 0, 0"},
      {">" + passes(13) + "FF", "1R: 13 0 0, 0"},
      {">" + passes(14) + "<F", "1R: 14 0 0, 0"},
      // Clearing a slide is no pass: a fail before it still counts towards two in a row.
      {">PP>PPFCF", "1L: 2 0 0, 0"},
      {">PFCF", "1R: 0 0 0, 0"},
      {">FCPF", "1B: 1 0 0, 0"},
      {">PP>PP>PP<C", "1R: 2 0 2, 0"},
      {">PP>PP>PP<CP", "1R: 2 1 2, 0"},
      {">PPFF<P", "1B: 3 0 0, 0"},
      {QString(8, '>') + "<<<<<PP", "1L: 0 0 2, 0"},
      {">>>>PFF", "3: 0 0 0, 1"},
      {">>>>" + passes(8) + "F", "3: 0 0 0, 8"},
      {">>>>" + passes(9) + "<F", "3: 0 0 0, 9"},
      {">>>>PPFCFP", "3: 0 0 0, 0"},
      {">>>>FCPF", "2: 0 0 0, 1"},
      {">>>>PPC>", "3: 0 0 0, 0"},
      {">>>>PPC><P", "2: 0 0 0, 1"},
      // A fail still counts when its step is come back to, but not from the step before, nor once two have
      // ended the eye.
      {">>>>F><F", "3: 0 0 0, 0"},
      {">>>F><F", "2: 0 0 0, 0"},
      {">>>FF<F", "1L: 0 0 0, 0"},
      {">F<>F", "1B: 0 0 0, 0"},
  };
  for (const auto& [keys, state] : cases) {
    editor.BeginNewPatient();
    PressAll(keys);
    EXPECT_EQ(State(), state) << qPrintable(keys);
    editor.Cancel();
  }
}

TEST_F(Steps, KeepsTheDistancesApartAndClosesGapsOnReturning) {
  editor.BeginNewPatient();
  PressAll(">PF");
  run.Tick(4, true);
  EXPECT_FALSE(run.CurrentLadder().IsTicked(1));
  PressAll("><");
  EXPECT_TRUE(run.CurrentLadder().IsTicked(1) && run.CurrentLadder().IsJudged(1));

  PressAll(QString(8, '>'));
  EXPECT_FALSE(run.CurrentLadder().IsTicked(0) || run.CurrentLadder().IsJudged(0));
  PressAll("PP");
  EXPECT_EQ(run.Results().at[Distance::Near].acuity[Eye::Both], 2);
  EXPECT_EQ(State(), "7B: 5 0 0, 0");
}

TEST_F(Steps, ChangesAStoredTestOnlyOnceItIsBeingEdited) {
  const TestKey test =
      AddVisionTest(services, "A1", "01/03/2010", [](VisionEditor& e) { e.Results().depth = 4; });
  editor.Show(test);
  PressAll(">>>>PCFF");
  EXPECT_EQ(State(), "2: 0 0 0, 4");

  editor.BeginEdit(test);
  // BeginEdit has kept step 2, so this pass takes the depth from 4 to 5.
  PressAll("P");
  ASSERT_TRUE(editor.Save());
  EXPECT_THAT(Rows("FarDepthTest", "VisionTest"), testing::ElementsAre("5.0"));

  editor.BeginNewTest(test);
  EXPECT_EQ(State(), "0: 0 0 0, 0");
}

// A score off its ladder's scale shows within it, and stays as stored until a press on its slide.
TEST_F(Steps, ShowsAScoreOffItsLadderWithinItAndStoresWhatAPressLeaves) {
  const TestKey test = AddVisionTest(services, "A1", "01/03/2010");
  database.Execute("UPDATE VisionTest SET FarBoth = 15, FarRight = -1, FarDepthTest = 10");
  editor.Show(test);
  for (const auto& [keys, ticked, next] :
       {std::tuple{">", kAcuityLines, kAcuityLines}, {">>", 0, 0}, {">>>>", kDepthItems, kDepthItems}}) {
    run.Restart();
    PressAll(keys);
    const Ladder& ladder = run.CurrentLadder();
    EXPECT_EQ(ladder.Score(), ticked) << qPrintable(keys);
    EXPECT_EQ(ladder.NextTarget(), next) << qPrintable(keys);
  }

  // A press works from the score as shown: 15 counts as 14, so P or F leaves 14 and moves on, and
  // F turns -1 into 0.
  const std::pair<QString, const char*> cases[] = {
      {"", "0: 15 -1 0, 10"},     {QString(20, '>'), "11: 15 -1 0, 10"},
      {">P", "1R: 14 -1 0, 10"},  {">F", "1R: 14 -1 0, 10"},
      {">C", "1B: 0 -1 0, 10"},   {">>F", "1R: 15 0 0, 10"},
      {">>>>P", "3: 15 -1 0, 9"}, {">>>>C", "2: 15 -1 0, 0"},
  };
  for (const auto& [keys, state] : cases) {
    editor.BeginEdit(test);
    // Needed because BeginEdit would go on from the step the case before had reached.
    run.Restart();
    PressAll(keys);
    EXPECT_EQ(State(), state) << qPrintable(keys);
    editor.Cancel();
  }
}

TEST(Slides, CountTheWidestLampAndTheNasalOne) {
  // The nasal 45 is added to the widest other lamp: 85 + 45 = 130. With 70 and 55 both lit, only
  // 70 counts.
  EXPECT_EQ(PeripheralExtent({{true, false, false, true}}), 130);
  EXPECT_EQ(PeripheralExtent({{false, true, true, false}}), 70);
  EXPECT_EQ(PeripheralExtent({{false, false, false, true}}), 45);
}

}  // namespace
}  // namespace selvanix::mirelton
