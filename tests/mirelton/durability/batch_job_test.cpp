#include "mirelton/core/batch_job.h"

#include "both_sides.h"
#include "mirelton/core/database_file.h"
#include "platform/files.h"

namespace selvanix::mirelton {
namespace {

class BatchJobGroup : public BothSides {
 protected:
  // Saves a test of each patient in one job, and tells how many Saves failed. The patient number's digit
  // marks the test.
  int SaveEach(const QStringList& patNos) {
    int failed = 0;
    EXPECT_TRUE(BatchJob::Run(willing, " (job)", [&](BatchJob& job) {
      for (const QString& patNo : patNos) {
        const int mark = patNo.back().digitValue();
        const auto save = [&] {
          std::ignore = BeginTest(Side::Audiometry, patNo, "01/03/2012", mark).Save();
        };
        if (!log.Attempt({}, save)) ++failed;
        audiogramEditor.Cancel();
        job.RecordDone();
      }
    }));
    return failed;
  }
};

// A Save that fails halfway is undone alone, whichever of its writes is refused: the records around it in
// its group are stored as they would have been without it, and the job goes on.
TEST_F(BatchJobGroup, UndoesASaveThatFailsHalfwayAndKeepsTheRestOfTheGroup) {
  // B2 is a new patient, and B4 a known one whose address does not change.
  for (const char* patNo : {"A1", "B4"})
    EXPECT_TRUE(BeginTest(Side::Audiometry, patNo, "01/03/2010", 7).Save());
  const QString path = settings.databasePath;
  database.Close();
  const QByteArray original = ReadFile(path);

  struct Refusal {
    const char* table;
    const char* write;
    QStringList patNos;
  };
  const Refusal refusals[] = {
      {"TestDetails", "INSERT", {"B2", "B4"}},      {"AddressDetails", "INSERT", {"B2"}},
      {"TestResultsRight", "INSERT", {"B2", "B4"}}, {"TestQuestions", "INSERT", {"B2", "B4"}},
      {"TestDetails", "UPDATE", {"B2", "B4"}},
  };
  for (const auto& [table, write, refused] : refusals) {
    SCOPED_TRACE(std::string(write) + " " + table);
    WriteFile(path, original);
    OpDatabase(database, path, {});
    const QStringList patNos{"A1", "B2", "C3", "B4", "C5"};
    QStringList stored = patNos;
    stored.removeIf([&](const QString& patNo) { return refused.contains(patNo); });
    QStringList expected;
    {
      const Transaction undone(database);
      EXPECT_EQ(SaveEach(stored), 0);
      expected = Dump(database);
    }

    database.Execute(QString("CREATE TEMP TRIGGER Refuse BEFORE %1 ON %2 WHEN NEW.PatNo IN ('%3') "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(write, table, refused.join("', '")));
    nurse.failuresSeen = 0;
    EXPECT_EQ(SaveEach(patNos), refused.size());
    EXPECT_EQ(nurse.failuresSeen, refused.size());
    database.Execute("DROP TRIGGER Refuse");
    EXPECT_EQ(Dump(database), expected);
    CheckInvariants();
    database.Close();
  }
}

}  // namespace
}  // namespace selvanix::mirelton
