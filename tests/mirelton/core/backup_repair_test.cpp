/*
 * Puts a small database through repair, backup and password changes, whole or with one page
 * damaged, and compares its records before and after. Spoil closes the database, alters the file
 * on disk and opens it again, so what follows works on the damaged file. A damaged index is
 * expected to be mended, and a damaged table to be reported.
 */
#include <QDir>

#include "mirelton/core/database_file.h"
#include "platform/files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

class BackupAndRepair : public Practice {
 protected:
  enum class Damage { WrongKey, Overwritten };

  void SetUp() override {
    for (const char* patNo : {"A1", "B2", "C3"}) AddAudiogram(patNo, "01/03/2010");
    records = Dump(database);
  }

  // Spoils the page on which a table or an index of TestDetails starts, and gives the file's bytes.
  QByteArray Spoil(const QString& type, Damage damage) {
    const auto page =
        database.Query("SELECT rootpage FROM sqlite_master WHERE tbl_name = 'TestDetails' AND type = ?", type)
            .Single<qint64>();
    const auto pageSize = database.Query("PRAGMA page_size").Single<qint64>();
    database.Close();
    QByteArray bytes = ReadFile(path);
    // SQLite counts pages from 1, so page 3 of 4096 bytes each starts at byte 8192.
    const qsizetype start = (page - 1) * pageSize;
    if (damage == Damage::WrongKey) {
      // The new key is as long as the old, so the page stays well formed and only its content is
      // wrong. The key is found on this page only while the table is small enough to fit there.
      bytes.replace(bytes.indexOf("B2", start), 2, "Z9");
    } else {
      bytes.replace(start, pageSize, QByteArray(pageSize, 'x'));
    }
    WriteFile(path, bytes);
    OpDatabase(database, path, {});
    return bytes;
  }

  const QString path = settings.databasePath;
  const QString backup = folder.File("backup.mdb");
  QStringList records;
};

TEST_F(BackupAndRepair, KeepTheRecordsTheRulesAndThePassword) {
  for (const QString password : {"", "secret"}) {
    ChangeDatabasePassword(database, password);
    RepairDatabase(database);
    BackUpDatabase(database, backup);
    EXPECT_EQ(Dump(database), records);
    // Finding the surname without a password proves that the search works, so its absence under
    // one means encryption.
    EXPECT_EQ(ReadFile(backup).contains("SurnameA1"), password.isEmpty());

    Database copy;
    OpDatabase(copy, backup, password);
    EXPECT_EQ(Dump(copy), records);
    EXPECT_THAT([&] { copy.Execute("DELETE FROM PatDetails"); }, FailsWith(ErrorNumber::RelatedRecord));
  }
}

TEST_F(BackupAndRepair, MendADamagedIndex) {
  for (const Damage damage : {Damage::WrongKey, Damage::Overwritten}) {
    Spoil("index", damage);
    RepairDatabase(database);
    EXPECT_EQ(database.Query("PRAGMA integrity_check").Single<QString>(), "ok");
    EXPECT_THAT(Rows("PatNo", "TestDetails WHERE PatNo = 'B2'"), ElementsAre("B2"));
    EXPECT_EQ(Dump(database), records);
  }
}

TEST_F(BackupAndRepair, ReportADamagedTableAndLeaveBothFilesAlone) {
  BackUpDatabase(database, backup);
  const QByteArray goodBackup = ReadFile(backup);
  const QByteArray damaged = Spoil("table", Damage::Overwritten);

  EXPECT_THAT([&] { RepairDatabase(database); }, FailsWith(ErrorNumber::DatabaseDamaged));
  EXPECT_THAT([&] { BackUpDatabase(database, backup); }, FailsWith(ErrorNumber::DatabaseDamaged));
  // The failed repair must leave the database open and its undamaged tables readable.
  EXPECT_THAT(Rows("PatNo", "PatDetails"), ElementsAre("A1", "B2", "C3"));
  database.Close();
  EXPECT_TRUE(ReadFile(path) == damaged && ReadFile(backup) == goodBackup);
  // No half-made copy may stay behind from either failure.
  EXPECT_THAT(QDir(folder.Path()).entryList(QDir::Files), ElementsAre("backup.mdb", "mirelton5.mdb"));
}

TEST_F(BackupAndRepair, ReportATestThatHasLostItsPatient) {
  // Test B2 now names Z9, a patient who does not exist.
  Spoil("table", Damage::WrongKey);
  EXPECT_THAT([&] { RepairDatabase(database); }, FailsWith(ErrorNumber::DatabaseDamaged));
}

}  // namespace
}  // namespace selvanix::mirelton
