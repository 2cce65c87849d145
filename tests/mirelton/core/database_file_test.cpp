/*
 * Opens, alters and reopens one database file to check its table rules, the upgrade of an older
 * layout, its encryption and the refusal of unsuitable files. Between two openings the tests
 * change the file through SQL, a new password or raw bytes. Dumps or bytes taken beforehand show
 * what must survive.
 */
#include "mirelton/core/database_file.h"

#include "platform/files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

class DatabaseFile : public Practice {
 protected:
  // Some tests call this while the database is still open. OpDatabase then has to let go of the
  // old connection first, since the file admits one at a time.
  void Reopen(const QString& password = {}) { OpDatabase(database, path, password); }

  QStringList StoredFields(const QString& table) {
    QStringList names;
    for (Statement row = database.Query("PRAGMA table_info(" + table + ')'); row.Next();) {
      // Each row of table_info starts with the column's number and then its name, hence index 1.
      names << row.Read<std::array<QString, 2>>()[1];
    }
    return names;
  }

  // Leaves a table with only the named fields, as an older version had it.
  void CutDown(const QString& table, const QStringList& fields) {
    // Dropping a table first deletes its rows, which enforced foreign keys would refuse while
    // other tables refer to them.
    database.Execute("PRAGMA foreign_keys = OFF");
    // A table made from a SELECT takes over no keys, checks or indexes, so the rules are lost
    // along with the fields.
    database.Execute("CREATE TABLE Old AS SELECT [" + fields.join("],[") + "] FROM " + table);
    database.Execute("DROP TABLE " + table);
    database.Execute("ALTER TABLE Old RENAME TO " + table);
  }

  const QString path = settings.databasePath;
};

TEST_F(DatabaseFile, HasTheEightTablesAndKeepsTheirRules) {
  QList<qsizetype> sizes;
  for (const QString& table : TableNames()) sizes << StoredFields(table).size();
  EXPECT_THAT(sizes, ElementsAre(14, 9, 27, 14, 14, 103, 43, 24));

  AddAudiogram("A1", "01/03/2010");
  // The updates and the last delete are refused only because a test is stored: without rows they
  // would break no rule. 'a1' clashes with A1, so keys are compared without regard to case.
  const std::pair<const char*, ErrorNumber> refused[] = {
      {"INSERT INTO PatDetails (PatNo) VALUES ('a1')", ErrorNumber::DuplicateKey},
      {"INSERT INTO PatDetails (PatNo) VALUES ('')", ErrorNumber::ValueRefused},
      {"INSERT INTO PatDetails (Surname) VALUES ('x')", ErrorNumber::ValueRefused},
      {"UPDATE TestQuestions SET [Ans 1] = ''", ErrorNumber::ValueRefused},
      {"UPDATE TestResultsLeft SET [1kHz] = '12345678'", ErrorNumber::ValueRefused},
      {"INSERT INTO VisionTest (PatNo) VALUES ('nobody')", ErrorNumber::RelatedRecord},
      {"DELETE FROM PatDetails", ErrorNumber::RelatedRecord},
  };
  for (const auto& [sql, number] : refused) {
    const QString statement = sql;
    EXPECT_THAT([&] { database.Execute(statement); }, FailsWith(number)) << sql;
  }
  // Unlike a vision test, an address may be stored for a patient who does not exist.
  database.Execute("INSERT INTO AddressDetails (PatNo) VALUES ('nobody')");
}

TEST_F(DatabaseFile, OfTheCurrentLayoutOpensUnchangedWithAnyPasswordButOnlyOnce) {
  database.Close();
  const QByteArray before = ReadFile(path);
  Reopen("anything");
  Database second;
  EXPECT_THAT([&] { OpDatabase(second, path, {}); }, FailsWith(ErrorNumber::DatabaseInUse));
  database.Close();
  EXPECT_EQ(ReadFile(path), before);
}

TEST_F(DatabaseFile, OfAnOlderLayoutGetsWhatItLacks) {
  AddAudiogram("A1", "01/03/2010", 25);
  database.Execute("UPDATE TestResultsLeft SET [125Hz] = NULL");
  CutDown("TestDetails", FieldNames("TestDetails").first(21));
  CutDown("TestResultsLeft", FieldNames("TestResultsLeft").first(13));
  CutDown("PatDetails", FieldNames("PatDetails").first(10) << "VDateofTest"
                                                           << "VTimeofTest");
  database.Execute("CREATE UNIQUE INDEX PatNo ON PatDetails (PatNo)");
  database.Execute("DROP TABLE VisionDetails");
  Reopen();

  for (const char* table : {"TestDetails", "TestResultsLeft", "VisionDetails"}) {
    EXPECT_EQ(StoredFields(table), FieldNames(table));
  }
  // The ten fields and the two added by name make twelve, and what the upgrade adds comes after
  // them.
  EXPECT_THAT(StoredFields("PatDetails").sliced(12), ElementsAre("BaselineDateRight", "BaselineTimeRight"));
  EXPECT_THAT(Rows("F1, F3", "TestDetails"), ElementsAre("-|-"));
  // quote shows an empty text as '' and a null as NULL, so the null set above must really have
  // been replaced.
  EXPECT_THAT(Rows("quote([125Hz]), quote([750Hz]), [1kHz]", "TestResultsLeft"), ElementsAre("''|''|25"));
}

TEST_F(DatabaseFile, IsEncryptedWhileItHasAPasswordAndLeavesNoReadableCopy) {
  AddAudiogram("A1", "01/03/2010");
  const QStringList records = Dump(database);

  // The quotes, the semicolon and the comment mark would break a statement that took the password
  // in unescaped. The second pass changes one password for another.
  for (const QString password : {"it's \"€ü\"; --", "second"}) {
    ChangeDatabasePassword(database, password);
    database.Close();
    // A leftover copy or journal could still hold the records in readable form.
    EXPECT_THAT(QDir(folder.Path()).entryList(QDir::Files), ElementsAre("mirelton5.mdb"));
    EXPECT_FALSE(ReadFile(path).contains("SurnameA1"));
    EXPECT_THAT([&] { Reopen("wrong"); }, FailsWith(ErrorNumber::WrongPassword));
    EXPECT_THAT([&] { Reopen(); }, FailsWith(ErrorNumber::WrongPassword));
    Reopen(password);
    EXPECT_EQ(Dump(database), records);
  }

  ChangeDatabasePassword(database, {});
  Reopen("anything");
  EXPECT_EQ(Dump(database), records);
}

TEST_F(DatabaseFile, KeepsItsPasswordWhenTheChangeFails) {
  ChangeDatabasePassword(database, "old");
  StoreARowThatNoCopyTakes(database);
  EXPECT_THROW(ChangeDatabasePassword(database, "new"), Error);
  // With the obstructing row gone, the open connection must still write under the old password, or
  // the reopening below would fail.
  database.Execute("DELETE FROM PatDetails");
  AddAudiogram("A1", "01/03/2010");
  Reopen("old");
}

TEST_F(DatabaseFile, ThatIsNotOursIsRefusedAndLeftAlone) {
  database.Close();
  const QByteArray whole = ReadFile(path);
  Reopen();
  database.Execute("DROP TABLE VisionTest");
  database.Execute("DROP TABLE TestResultsRight");
  database.Close();

  // The whole file was read before the tables were dropped, so its two shortened forms are refused
  // for their length alone. A page of unknown bytes may be an encrypted database, so it is
  // reported as a wrong password.
  const std::pair<QByteArray, ErrorNumber> files[] = {
      {ReadFile(path), ErrorNumber::TableNotFound},
      {whole.first(whole.size() / 2), ErrorNumber::DatabaseDamaged},
      {whole.chopped(10), ErrorNumber::DatabaseDamaged},
      {QByteArray("\0\1\0\0Standard Jet DB", 19).leftJustified(4096, '\0'),
       ErrorNumber::UnrecognisedDatabase},
      {"A letter", ErrorNumber::UnrecognisedDatabase},
      {"", ErrorNumber::UnrecognisedDatabase},
      {QByteArray(4096, 'x'), ErrorNumber::WrongPassword},
  };
  for (const auto& [bytes, number] : files) {
    WriteFile(path, bytes);
    EXPECT_THAT([&] { Reopen("secret"); }, FailsWith(number)) << bytes.size();
    EXPECT_EQ(ReadFile(path), bytes);
  }
}

}  // namespace
}  // namespace selvanix::mirelton
