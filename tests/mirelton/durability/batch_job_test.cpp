#include "mirelton/core/batch_job.h"

#include <csignal>

#include "both_sides.h"
#include "failing_disk.h"
#include "mirelton/core/database_file.h"
#include "mirelton/exchange/register_csv.h"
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

// An import killed at any of its writes leaves the records of the groups that it committed, each whole, and
// more of them the later it is killed.
TEST_F(BatchJobGroup, LeavesWholeRecordsWhenKilledAtAnyWrite) {
  const QStringList patNos{"A1", "B2", "C3", "D4", "E5"};
  EXPECT_EQ(SaveEach(patNos), 0);
  Register tests(database, Side::Audiometry);
  tests.SetQuery({.latestOnly = false});
  const QString file = folder.File("register.csv");
  ASSERT_TRUE(ExportRegisterAsCSV(willing, tests, RegisterForm::Full, file));
  for (const QString& patNo : patNos) audiogramEditor.DeletePatient(patNo);
  const QString path = settings.databasePath;
  database.Close();
  const QByteArray original = ReadFile(path);

  // Time passes with every record, so that the import commits after every second one.
  clock.shortestWait = Milliseconds(400);
  qsizetype stored = 0;
  for (int write = 1; stored < patNos.size() && write < 1000 && !HasFailure(); ++write) {
    SCOPED_TRACE("write " + std::to_string(write));
    RemoveFile(path + "-journal");
    WriteFile(path, original);
    const auto killedOrDone = [](int status) {
      return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
             (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    EXPECT_EXIT(
        {
          OpDatabase(database, path, {});
          const FailingDisk disk(write, {.error = 0, .persists = false, .kills = true});
          std::_Exit(ImportFile(willing, settings, file) ? 0 : 1);
        },
        killedOrDone, "");

    OpDatabase(database, path, {});
    EXPECT_EQ(database.Query("PRAGMA integrity_check").Single<QString>(), "ok");
    CheckInvariants();
    const qsizetype before = std::exchange(stored, Rows("PatNo", "TestDetails").size());
    EXPECT_GE(stored, before);
    database.Close();
  }
  EXPECT_EQ(stored, patNos.size());
}

}  // namespace
}  // namespace selvanix::mirelton
