/*
 * Repeats each operation with its first write failing, then its second, and so on, and checks
 * after every turn what the file holds. Sweep drives this: it restores the file's original bytes,
 * runs the operation on a failing disk, closes the database and hands over to a check.
 * SweepTransaction adds the all-or-nothing check for operations that are one transaction, while
 * imports, upgrades, backups and password changes bring checks of their own. The whole suite runs
 * once with a single I/O error and once with a disk that stays full.
 */
#include <cerrno>

#include <QRegularExpression>

#include "both_sides.h"
#include "failing_disk.h"
#include "mirelton/core/database_file.h"
#include "mirelton/exchange/harnock_import.h"
#include "mirelton/exchange/old_version_import.h"
#include "mirelton/exchange/rb470/record_store.h"
#include "mirelton/exchange/rb470/sample_line.h"
#include "mirelton/exchange/register_csv.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/renumbering.h"
#include "mirelton/vision/vision_file.h"
#include "platform/files.h"
#include "platform/text_files.h"

namespace selvanix::mirelton {
namespace {

// Fails an operation's first write, then its second, and so on until it gets through.
class WriteFailure : public BothSides, public testing::WithParamInterface<FailingDisk::Fault> {
 protected:
  using Step = std::function<void()>;

  // Gives both sides the same stock: patients A1 and B2 with two tests each, eight in all, marked
  // 1 to 8.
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
    // Closed first, so that the bytes read are those of a file at rest. An operation of five
    // writes takes six turns: in turns 1 to 5 a write fails, and in turn 6 the disk never reaches
    // its failing write, which ends the loop.
    database.Close();
    const QByteArray original = ReadFile(path);
    bool reached = true;
    for (int write = 1; reached && !HasFailure(); ++write) {
      SCOPED_TRACE("write " + std::to_string(write));
      // A journal left by the turn before would be rolled back into the fresh copy when the engine
      // next opens it, and spoil it.
      RemoveFile(path + "-journal");
      WriteFile(path, original);
      prepare();
      nurse.failuresSeen = 0;
      {
        const FailingDisk disk(write, GetParam());
        log.Attempt({}, operation);
        // Asked before the close, so that writes made by closing do not count as the operation's.
        // The close itself still comes while the disk is failing, so recovery that needs writes
        // may be left to the next opening, as after a real failure.
        reached = disk.HasFailed();
        database.Close();
      }
      // The turn that gets through must have shown the user no failure, and it cannot be the
      // first, since an operation that writes nothing would prove nothing.
      EXPECT_TRUE(reached || (write > 1 && nurse.failuresSeen == 0));
      audiogramEditor.Cancel();
      visionEditor.Cancel();
      check(nurse.failuresSeen > 0);
      database.Close();
    }
    // The last turn got through, so unless its check undid the result, the next sweep in the same
    // test starts from a file that holds it.
    Reopen();
  }

  void Reopen(const QString& password = {}) {
    OpDatabase(database, path, password);
    // SQLite answers with the single row "ok" when it finds no damage, and otherwise with a
    // description of each problem.
    EXPECT_EQ(database.Query("PRAGMA integrity_check").Single<QString>(), "ok");
  }

  // The file holds the old data when the user was told of a failure, and the new data when not. The old data
  // keeps the invariants too, unless it was `damaged`.
  void SweepTransaction(const Step& operation, bool damaged = false) {
    const QStringList before = Dump(database);
    QStringList after;
    {
      // A rehearsal: the operation runs inside a transaction that ends without a commit, which
      // yields the expected new data and leaves the file as it was for the sweep.
      const Transaction undone(database);
      operation();
      after = Dump(database);
    }
    // If both dumps were equal, the check below could not tell a stored operation from an absent
    // one.
    EXPECT_NE(after, before);
    Sweep([this] { Reopen(); }, operation,
          [&](bool failed) {
            Reopen();
            EXPECT_EQ(Dump(database), failed ? before : after);
            if (!failed || !damaged) CheckInvariants();
          });
  }

  TestKey Latest(Side side) { return ReadTestKeys(database, side, "A1").first(); }

  const QString path = settings.databasePath;
};

TEST_P(WriteFailure, LeavesASaveOrADeletionWholeOrAbsent) {
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    RecordEditor& editor = EditorOf(side);
    // What the first side saves stays in the file, so the second side needs another number to get
    // a patient who is new again.
    const QString newPatNo = side == Side::Audiometry ? "C3" : "D4";
    SweepTransaction([&] { EXPECT_TRUE(BeginTest(side, newPatNo, "01/03/2011", 30).Save()); });
    SweepTransaction([&] { EXPECT_TRUE(BeginTest(side, "A1", "01/03/2012", 33).Save()); });
    // The key is looked up inside the operation, because that runs in the rehearsal and again in
    // every turn, each time on restored data.
    SweepTransaction([&] {
      editor.BeginEdit(Latest(side));
      Mark(side, 36);
      EXPECT_TRUE(editor.Save());
    });
    SweepTransaction([&] { editor.DeleteTest(Latest(side)); });
    SweepTransaction([&] { editor.DeletePatient("B2"); });
  }
  // Comes last, since the sweeps before it need A1 under its old number.
  SweepTransaction([&] { EXPECT_TRUE(ChangePatientNo(database, "A1", "Z9")); });
}

// Two tests of one moment that have lost a row go together, with the address entered with one of them.
TEST_P(WriteFailure, LeavesTestsThatCannotBeToldApartWholeOrAbsent) {
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    EXPECT_TRUE(BeginTest(side, "A1", "01/03/2012", 42).Save());
    const QString table = TablesOf(side).results.first();
    // Takes away the newest result row, which leaves one of the two tests incomplete. The old data
    // is therefore damaged from the start, and SweepTransaction is told not to expect the
    // invariants of it.
    database.Execute(QString("DELETE FROM %1 WHERE rowid = (SELECT MAX(rowid) FROM %1)").arg(table));
    SweepTransaction([&] { EXPECT_TRUE(EditorOf(side).DeleteTest(Latest(side))); }, true);
  }
}

// A failure to write ends an import, and the user is told from which line of the file on nothing was
// stored: the lines before it are.
TEST_P(WriteFailure, LeavesEachImportedTestWholeOrAbsent) {
  for (const Side side : {Side::Audiometry, Side::Vision}) {
    Register tests(database, side);
    tests.SetQuery({.latestOnly = false});
    const QString file = folder.File("register.csv");
    const bool audiometry = side == Side::Audiometry;
    ASSERT_TRUE(audiometry ? ExportRegisterAsCSV(willing, tests, RegisterForm::Full, file)
                           : ExportVisionFile(willing, tests, file));
    // Each line's patient and day, as stored.
    QStringList lineTests;
    for (const QString& line : ReadLines(file).sliced(2)) {
      const QStringList fields = line.split(',');
      // The rows read back from the database have the same form: patient A1 with 01/03/2010
      // becomes A1|2010-03-01.
      lineTests << fields[0] + '|' + QDate::fromString(fields[3], "dd/MM/yyyy").toString(Qt::ISODate);
    }
    // With both patients gone from this side, all four lines of the file have something to store.
    for (const char* patNo : {"A1", "B2"}) EditorOf(side).DeletePatient(patNo);

    // Time passes with every record, so that the import commits more than once.
    clock.shortestWait = Milliseconds(400);
    // Or, when a dead disk could not tell, from which line on the lines may have been stored or not.
    const QRegularExpression unstoredLine(
        R"(\n(Nothing|Those) from line (\d+) of the file onwards (has been stored|may or may not)\.?)");
    // SweepTransaction would not do here: an import that commits several times may rightly leave
    // some of its lines stored.
    Sweep([this] { Reopen(); },
          [&] { audiometry ? ImportFile(willing, settings, file) : ImportVisionFile(willing, file); },
          [&](bool failed) {
            Reopen();
            const QStringList stored = Rows("PatNo, DateofTest", TablesOf(side).details + " ORDER BY 1, 2");
            EXPECT_EQ(stored.size() < 4, failed);
            if (failed) {
              const QRegularExpressionMatch unstored = unstoredLine.match(nurse.lastFailure);
              ASSERT_TRUE(unstored.hasMatch()) << nurse.lastFailure.toStdString();
              QStringList before = lineTests.first(unstored.captured(2).toInt() - 3);
              before.sort();
              // When the message is sure, the stored tests must be exactly those before the line.
              // When it is not, later ones may be there too, and only the earlier ones are
              // required.
              if (unstored.captured(1) == "Nothing") {
                EXPECT_EQ(stored, before);
              } else {
                for (const QString& test : before) EXPECT_TRUE(stored.contains(test)) << qPrintable(test);
              }
            }
            CheckInvariants();
          });
  }
}

// The other programs' files reach the database by other paths. An old version's line that makes a patient
// makes a baseline as well, and the two are one record.
TEST_P(WriteFailure, LeavesEachTestFromAnotherProgramWholeOrAbsent) {
  Install(SourceFolder("data"), folder);
  const QStringList patNos{"N1", "N2", "N3"};
  QStringList oldVersion{"[MLT/3.1 Format]"};
  QStringList harnock;
  ReceivedLines rb470;
  for (const QString& patNo : patNos) {
    oldVersion << patNo +
                      ",Ash,Alex,01/01/1960,f,Works,Dept,Job,,01/06/2005,10:30,01/06/2003,Bekesy,,Nurse,77,"
                      "A,B,C,D,E,F," +
                      QString("15,").repeated(32);
    QStringList fields(60);
    // The numbers count fields from 1, the list from 0: field 2, the patient's number, goes to
    // index 1.
    for (const auto& [number, text] :
         {std::pair(2, patNo), {3, "12/03/2010"}, {4, "Ash Mary"}, {6, "45"}, {40, "8:05"}})
      fields[number - 1] = text;
    harnock << fields.join(',') + ',' + QString("15,").repeated(16);
    rb470.lines << SampleLine{patNo.toLatin1()}.Bytes();
  }

  const QString file = folder.File("import.txt");
  struct Import {
    const char* name;
    QStringList lines;
    std::function<void()> run;
    qsizetype testsOfEach;
  };
  // The first two imports read `file`, which the loop rewrites before each sweep. The third takes
  // its lines from memory, so its list here is empty.
  const Import imports[] = {
      {"old version", oldVersion,
       [&] { OldVersionImport(willing, settings, true).ImportFile(file, [](int) { return true; }); }, 2},
      {"Harnock", harnock,
       [&] { HarnockImport(willing, settings).ImportFile(file, [](int) { return true; }); }, 1},
      {"RB470", {}, [&] { StoreImportDataInDatabase(willing, settings, rb470, {}); }, 1},
  };
  clock.shortestWait = Milliseconds(400);
  for (const auto& [name, lines, run, testsOfEach] : imports) {
    SCOPED_TRACE(name);
    WriteLines(file, lines);
    Sweep([this] { Reopen(); }, run,
          [&](bool failed) {
            Reopen();
            // The underscore stands for exactly one character, so N1 to N3 are found, and A1 and
            // B2 from the constructor are not.
            const QStringList tests = Rows("PatNo", "TestDetails WHERE PatNo LIKE 'N_'");
            for (const QString& patNo : patNos)
              EXPECT_THAT(tests.count(patNo), testing::AnyOf(0, testsOfEach));
            // All the tests are there exactly when no failure was shown: six for the old version,
            // three for each of the others.
            EXPECT_EQ(tests.size() < patNos.size() * testsOfEach, failed);
            CheckInvariants(false);
          });
    // The next import uses the same three numbers and has to find them free.
    for (const QString& patNo : patNos) audiogramEditor.DeletePatient(patNo);
  }
}

TEST_P(WriteFailure, LeavesAnOlderFileAsItWasOrUpgraded) {
  const QStringList tables{"VisionTest", "VisionDetails"};
  // Without its vision tables the file looks like one from before they existed, which opening it
  // through OpDatabase is to upgrade.
  for (const QString& table : tables) database.Execute("DROP TABLE " + table);
  const QStringList patients = Rows("PatNo, Categorisation", "TestDetails");
  // Nothing is prepared, because opening the file is itself the operation and must meet the
  // failing disk.
  Sweep([] {}, [this] { OpDatabase(database, path, {}); },
        [&](bool failed) {
          // Opened directly and not through OpDatabase, which would add the missing tables and
          // hide what the failed upgrade left.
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
        // The old content must survive a failure and must be gone after a success.
        EXPECT_EQ(ReadFile(backup) == "last week's", failed);
        // The pattern also matches longer names, so a partial copy left beside the backup would be
        // counted.
        EXPECT_THAT(QDir(folder.Path()).entryList({"backup.mdb*"}), testing::SizeIs(1));
        // After a failure the source is examined, otherwise the new backup; either has to hold all
        // the records.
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
          // A plain database begins with the text "SQLite format 3", an encrypted one does not, so
          // this tells whether the password took effect.
          EXPECT_EQ(ReadFile(path).startsWith("SQLite"), failed);
          EXPECT_THAT(QDir(folder.Path()).entryList({"mirelton5.mdb*"}), testing::SizeIs(1));
          // The password is given in both cases, so a file that is still plain has to open with it
          // as well.
          Reopen(password);
          EXPECT_EQ(Dump(database), records);
          // Taken off again because Sweep finally reopens the file without a password.
          if (!failed) ChangeDatabasePassword(database, {});
        });
}

// Neither fault spares the journal, so its writes are counted and fail like those of the database
// file.
INSTANTIATE_TEST_SUITE_P(, WriteFailure,
                         testing::Values(FailingDisk::Fault{EIO, false}, FailingDisk::Fault{ENOSPC, true}),
                         [](const auto& fault) {
                           return fault.param.persists ? "DiskStaysFull" : "OneIoError";
                         });

}  // namespace
}  // namespace selvanix::mirelton
