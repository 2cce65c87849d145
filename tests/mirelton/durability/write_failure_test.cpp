#include <cerrno>

#include "both_sides.h"
#include "failing_disk.h"
#include "mirelton/core/database_file.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/renumbering.h"
#include "mirelton/vision/vision_file.h"
#include "platform/files.h"

namespace selvanix::mirelton {
namespace {

// Fails an operation's first write, then its second, and so on until it gets through.
class WriteFailure : public BothSides, public testing::WithParamInterface<FailingDisk::Fault> {
 protected:
  using Step = std::function<void()>;

  WriteFailure() {
    int mark = 0;
    for (const char* patNo : {"A1", "B2"}) {
      for (const Side side : {Side::Audiometry, Side::Vision}) {
        for (const char* date : {"01/03/2010", "01/03/2012"})
          EXPECT_TRUE(BeginTest(side, patNo, date, ++mark).Save());
      }
    }
  }

  // `check` is told whether the user was shown a failure, and finds the file closed.
  void Sweep(const Step& prepare, const Step& operation, const std::function<void(bool failed)>& check) {
    database.Close();
    const QByteArray original = ReadFile(path);
    bool reached = true;
    for (int write = 1; reached && !HasFailure(); ++write) {
      SCOPED_TRACE("write " + std::to_string(write));
      RemoveFile(path + "-journal");
      WriteFile(path, original);
      prepare();
      nurse.failuresSeen = 0;
      {
        const FailingDisk disk(write, GetParam());
        log.Attempt({}, operation);
        reached = disk.HasFailed();
        database.Close();
      }
      EXPECT_TRUE(reached || (write > 1 && nurse.failuresSeen == 0));
      audiogramEditor.Cancel();
      visionEditor.Cancel();
      check(nurse.failuresSeen > 0);
      database.Close();
    }
    Reopen();
  }

  void Reopen(const QString& password = {}) {
    OpDatabase(database, path, password);
    EXPECT_EQ(database.Query("PRAGMA integrity_check").Single<QString>(), "ok");
  }

  // The file holds the old data when the user was told of a failure, and the new data when not.
  void SweepTransaction(const Step& operation) {
    const QStringList before = Dump(database);
    QStringList after;
    {
      const Transaction undone(database);
      operation();
      after = Dump(database);
    }
    EXPECT_NE(after, before);
    Sweep([this] { Reopen(); }, operation,
          [&](bool failed) {
            Reopen();
            EXPECT_EQ(Dump(database), failed ? before : after);
            CheckInvariants();
          });
  }

  TestKey Latest(Side side) { return ReadTestKeys(database, side, "A1").first(); }

  const QString path = settings.databasePath;
};

TEST_P(WriteFailure, LeavesASaveOrADeletionWholeOrAbsent) {
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    RecordEditor& editor = EditorOf(side);
    const QString newPatNo = side == Side::Audiometry ? "C3" : "D4";
    SweepTransaction([&] { EXPECT_TRUE(BeginTest(side, newPatNo, "01/03/2011", 30).Save()); });
    SweepTransaction([&] { EXPECT_TRUE(BeginTest(side, "A1", "01/03/2012", 33).Save()); });
    SweepTransaction([&] {
      editor.BeginEdit(Latest(side));
      Mark(side, 36);
      EXPECT_TRUE(editor.Save());
    });
    SweepTransaction([&] { editor.DeleteTest(Latest(side)); });
    SweepTransaction([&] { editor.DeletePatient("B2"); });
  }
  SweepTransaction([&] { EXPECT_TRUE(ChangePatientNo(database, "A1", "Z9")); });
}

TEST_P(WriteFailure, LeavesEachImportedTestWholeOrAbsent) {
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    Register tests(database, side);
    tests.SetQuery({.latestOnly = false});
    const QString file = folder.File("register.csv");
    const bool audiometry = side == Side::Audiometry;
    ASSERT_TRUE(audiometry ? ExportRegisterAsCSV(willing, tests, RegisterForm::Full, file)
                           : ExportVisionFile(willing, tests, file));
    for (const char* patNo : {"A1", "B2"}) EditorOf(side).DeletePatient(patNo);

    // Time passes with every record, so that the import commits more than once.
    clock.shortestWait = Milliseconds(400);
    Sweep([this] { Reopen(); },
          [&] { audiometry ? ImportFile(willing, settings, file) : ImportVisionFile(willing, file); },
          [&](bool failed) {
            Reopen();
            EXPECT_EQ(Rows("PatNo", TablesOf(side).details).size() < 4, failed);
            CheckInvariants();
          });
  }
}

TEST_P(WriteFailure, LeavesAnOlderFileAsItWasOrUpgraded) {
  const QStringList tables{"VisionTest", "VisionDetails"};
  for (const QString& table : tables) database.Execute("DROP TABLE " + table);
  const QStringList patients = Rows("PatNo, Categorisation", "TestDetails");
  Sweep([] {}, [this] { OpDatabase(database, path, {}); },
        [&](bool failed) {
          database.Open(path, {});
          EXPECT_EQ(Rows("name", "sqlite_master WHERE name IN ('VisionTest', 'VisionDetails')"),
                    failed ? QStringList() : tables);
          EXPECT_EQ(Rows("PatNo, Categorisation", "TestDetails"), patients);
        });
}

TEST_P(WriteFailure, LeavesTheOldBackupOrAWholeNewOne) {
  const QStringList records = Dump(database);
  const QString backup = folder.File("backup.mdb");
  const auto prepare = [&] {
    Reopen();
    WriteFile(backup, "last week's");
  };
  Sweep(
      prepare, [&] { BackUpDatabase(database, backup); },
      [&](bool failed) {
        EXPECT_EQ(ReadFile(backup) == "last week's", failed);
        OpDatabase(database, failed ? path : backup, {});
        EXPECT_EQ(Dump(database), records);
      });
}

TEST_P(WriteFailure, LeavesTheOldPasswordOrTheNewOneAndNoOtherCopy) {
  // The engine takes this form as the key itself, which saves deriving one several hundred times.
  const QString password = "x'" + QString(64, 'a') + '\'';
  const QStringList records = Dump(database);
  Sweep([this] { Reopen(); }, [&] { ChangeDatabasePassword(database, password); },
        [&](bool failed) {
          EXPECT_EQ(ReadFile(path).startsWith("SQLite"), failed);
          EXPECT_THAT(QDir(folder.Path()).entryList({"mirelton5.mdb*"}), testing::SizeIs(1));
          Reopen(password);
          EXPECT_EQ(Dump(database), records);
          if (!failed) ChangeDatabasePassword(database, {});
        });
}

INSTANTIATE_TEST_SUITE_P(, WriteFailure,
                         testing::Values(FailingDisk::Fault{EIO, false}, FailingDisk::Fault{ENOSPC, true}),
                         [](const auto& fault) {
                           return fault.param.persists ? "DiskStaysFull" : "OneIoError";
                         });

}  // namespace
}  // namespace selvanix::mirelton
