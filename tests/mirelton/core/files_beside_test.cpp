#include <QDir>

#include "mirelton/core/database_file.h"
#include "platform/files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::UnorderedElementsAreArray;

// In a folder that another login can write in, whatever it plants beside the database or a file that an
// operation makes or replaces must not steer it: here a link at a name that the program once used for its
// copy, or at a journal's, leads to a file of the user's elsewhere.
class FilesBeside : public Practice {
 protected:
  struct Road {
    const char* name;
    QString target;
    std::function<void()> run;
    std::function<void()> check;  // that the result is right, when the road was not made to fail
  };

  void SetUp() override {
    for (const char* patNo : {"A1", "B2"}) AddAudiogram(patNo, "01/03/2010");
    records = Dump(database);
    QDir().mkdir(folder.File("mine"));
  }

  static QStringList NamesBeside(const QString& target) { return {target + "-new", target + "-new-journal"}; }

  // A link at each name, to a file of the user's; and what those files hold.
  QHash<QString, QByteArray> PlantLinks(const QStringList& names) {
    QHash<QString, QByteArray> held;
    for (const QString& name : names) {
      const QString mine = folder.File("mine/" + QFileInfo(name).fileName());
      WriteFile(mine, "The user's own words in " + mine.toUtf8());
      QFile::link(mine, name);
      held[mine] = ReadFile(mine);
    }
    return held;
  }

  // Those of the open database's own journal aside, which the engine keeps while it holds the file.
  QStringList FolderEntries() const {
    QStringList entries =
        QDir(folder.Path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.removeOne(QFileInfo(path).fileName() + "-journal");
    return entries;
  }

  // A row that the file's rules refuse, which no copy can take.
  void StoreARowThatNoCopyTakes() {
    database.Execute("PRAGMA ignore_check_constraints = ON");
    database.Execute("INSERT INTO PatDetails (PatNo) VALUES ('')");
    database.Execute("PRAGMA ignore_check_constraints = OFF");
  }

  const QString path = settings.databasePath;
  QStringList records;
};

TEST_F(FilesBeside, ASuccessorIsMadeWhereNoLinkLeadsAndLeavesNothingWhetherItTakesTheFilesPlaceOrNot) {
  const QString weekly = folder.File("weekly.mdb");
  const QString existing = folder.File("last.mdb");
  const QString chosen = folder.File("clinic.mdb");
  Database copy;
  const auto holdsTheRecords = [&](const QString& file, const QString& password) {
    OpDatabase(copy, file, password);
    EXPECT_EQ(Dump(copy), records) << file.toStdString();
    copy.Close();
  };
  const Road roads[] = {
      {"backup to a new name", weekly, [&] { BackUpDatabase(database, weekly); },
       [&] { holdsTheRecords(weekly, {}); }},
      {"backup over an existing name", existing, [&] { BackUpDatabase(database, existing); },
       [&] { holdsTheRecords(existing, {}); }},
      {"new database", chosen, [&] { CreateNewDatabase(copy, chosen); },
       [&] {
         EXPECT_THAT(mirelton::Rows(copy, "PatNo", "PatDetails"), testing::IsEmpty());
         copy.Close();
       }},
      {"password", path, [&] { ChangeDatabasePassword(database, "secret"); },
       [&] {
         database.Close();
         holdsTheRecords(path, "secret");
         OpDatabase(database, path, "secret");
         ChangeDatabasePassword(database, {});
       }},
      {"repair", path, [&] { RepairDatabase(database); }, [&] { EXPECT_EQ(Dump(database), records); }},
  };

  for (const bool fails : {false, true}) {
    for (const auto& [name, target, run, check] : roads) {
      const std::string road = std::string(name) + (fails ? ", failing" : "");
      WriteFile(existing, "last week's");
      if (fails) {
        StoreARowThatNoCopyTakes();
        // A new database has no copy to fail: the name that it is to take is a folder with a file in it.
        QDir().mkpath(chosen + "/held");
      }
      const QByteArray before = QFileInfo(target).isFile() ? ReadFile(target) : QByteArray();
      const QHash<QString, QByteArray> held = PlantLinks(NamesBeside(target));
      QStringList entries = FolderEntries();
      if (!fails && !entries.contains(QFileInfo(target).fileName())) entries << QFileInfo(target).fileName();

      if (fails) {
        EXPECT_THROW(run(), Error) << road;
        EXPECT_TRUE((QFileInfo(target).isFile() ? ReadFile(target) : QByteArray()) == before) << road;
        EXPECT_EQ(database.Key(), QString()) << road;
      } else {
        run();
        check();
      }
      for (auto [mine, bytes] : held.asKeyValueRange())
        EXPECT_EQ(ReadFile(mine), bytes) << road << ' ' << mine.toStdString();
      EXPECT_THAT(FolderEntries(), UnorderedElementsAreArray(entries)) << road;

      for (const QString& link : NamesBeside(target)) QFile::remove(link);
      if (fails) database.Execute("DELETE FROM PatDetails WHERE PatNo = ''");
      if (target != path) {
        QDir(target).removeRecursively();
        QFile::remove(target);
      }
    }
  }
  EXPECT_EQ(Dump(database), records);
}

TEST_F(FilesBeside, TheJournalIsNeitherReadNorWrittenThroughALink) {
  const QString journal = path + "-journal";
  database.Close();
  RemoveFile(journal);
  const QHash<QString, QByteArray> held = PlantLinks({journal});

  OpDatabase(database, path, {});
  AddAudiogram("C3", "01/03/2010");
  database.Close();
  for (auto [mine, bytes] : held.asKeyValueRange()) EXPECT_EQ(ReadFile(mine), bytes);
  EXPECT_FALSE(QFileInfo(journal).isSymLink());
  OpDatabase(database, path, {});
  EXPECT_THAT(Rows("PatNo", "TestDetails"), testing::ElementsAre("A1", "B2", "C3"));
}

}  // namespace
}  // namespace selvanix::mirelton
