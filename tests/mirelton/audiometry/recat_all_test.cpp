/*
 * Runs RecatAll over a small practice database and reads back which tests gained a category. The
 * fixture stores five tests for three patients and enables a scheme only afterwards, so a filled
 * Categorisation shows that the walk reached that test. The progress callback both reports and
 * steers the run, since its answer decides whether the walk goes on.
 */
#include "mirelton/audiometry/recat_all.h"

#include <QRegularExpression>

#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

// Tests stored with no scheme enabled. The walk goes C3, B2, A1; C3 has two tests of one moment.
class Recategorising : public Practice {
 protected:
  void SetUp() override {
    settings.categorisationSchemes.clear();
    AddAudiogram("A1", "01/03/2009");
    AddAudiogram("A1", "01/03/2010", 60, [](AudiogramEditor& editor) {
      editor.Details()[Field::Address1] = "New Road";
      editor.Results().answers[49] = {AnswerCode::Text, "Plugs"};
    });
    AddAudiogram("B2", "01/03/2011");
    AddAudiogram("C3", "01/03/2012", 20);
    AddAudiogram("C3", "01/03/2012", 30);
    settings.categorisationSchemes = "HSE2006";
  }

  QStringList Categorised() {
    return Rows("PatNo", "TestDetails WHERE length(Categorisation) > 1 ORDER BY PatNo");
  }
};

TEST_F(Recategorising, ReachesEveryTestByTheSchemesOfItsStartAndKeepsTheResults) {
  // TestDetails is left out, because the categories are stored there and are meant to change.
  const auto results = [this] { return Dump(database).filter(QRegularExpression("^(Pat|TestRes|TestQ)")); };
  const QStringList before = results();
  QList<int> steps;
  EXPECT_TRUE(RecatAll(services, settings, [&](int done, int patientCount) {
    EXPECT_EQ(patientCount, 3);
    // This happens at the first call, before a patient is done. A run that read the live settings
    // would then categorise nothing.
    settings.categorisationSchemes.clear();
    steps << done;
    return true;
  }));
  EXPECT_THAT(steps, ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(Categorised(), ElementsAre("A1", "A1", "B2", "C3", "C3"));
  EXPECT_EQ(results(), before);
}

TEST_F(Recategorising, KeepsWhatWasDoneBeforeStop) {
  // Agrees at 0 and refuses at 1, so the walk ends after C3, its first patient.
  EXPECT_FALSE(RecatAll(services, settings, [](int done, int) { return done < 1; }));
  EXPECT_THAT(Categorised(), ElementsAre("C3", "C3"));
}

TEST_F(Recategorising, ReportsAPatientWhoCannotBeSavedAndGoesOn) {
  database.Execute(
      "CREATE TRIGGER Fail BEFORE UPDATE ON TestQuestions WHEN old.PatNo = 'B2'"
      " BEGIN SELECT RAISE(ABORT, 'no'); END");
  const QStringList before = Dump(database, "B2");
  prompts.Expect(" (recatall:954)");
  RecatAll(services, settings);
  EXPECT_THAT(Categorised(), ElementsAre("A1", "A1", "C3", "C3"));
  EXPECT_EQ(Dump(database, "B2"), before);
}

TEST_F(Recategorising, DoesNotStartWhileARecordIsOpen) {
  const Activity::Scope editing(activity, Activity::Kind::Editing);
  EXPECT_FALSE(RecatAll(services, settings));
  EXPECT_THAT(Categorised(), ElementsAre());
}

}  // namespace
}  // namespace selvanix::mirelton
