#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>

#include "mirelton/core/database_file.h"
#include "mirelton/core/schema.h"
#include "platform/files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

// In a folder that another login can write in, whatever it plants beside the database or a file that an
// operation makes or replaces must not steer it: here a link at a name that another login could guess for the
// copy that is to take a file's place, or at a journal's, leads to a file of the user's elsewhere.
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

  // The names that another login would guess first for the copy that is to take the target's place, beside
  // it, and for that copy's journal.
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

  // What the engine leaves in the journal when the program is killed in the middle of a change to every
  // table: the pages as they were before it, which played back after a later change would undo that one too.
  QByteArray JournalOfAChangeCutShort() {
    database.Execute("PRAGMA cache_size = 10");
    database.Execute("BEGIN");
    database.Execute("PRAGMA defer_foreign_keys = ON");
    for (const QString& table : TableNames()) database.Execute("DELETE FROM " + table);
    // More than the cache holds, so that the engine writes the journal whole before the file.
    database.Execute("CREATE TABLE Filler (Bytes)");
    database.Execute("INSERT INTO Filler VALUES (zeroblob(1000000))");
    const QByteArray journal = ReadFile(path + "-journal");
    database.Execute("ROLLBACK");
    return journal;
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
        StoreARowThatNoCopyTakes(database);
        // A new database has no copy to fail: the name that it is to take is a folder with a file in it.
        QDir().mkpath(chosen + "/held");
      }
      const QByteArray before = QFileInfo(target).isFile() ? ReadFile(target) : QByteArray();
      const QHash<QString, QByteArray> held = PlantLinks(NamesBeside(target));
      // The journal of a file that is not open, which goes with it and stays with it.
      const QString journal = target + "-journal";
      if (target != path) WriteFile(journal, "An older journal");
      QStringList entries = FolderEntries();
      if (!fails && !entries.contains(QFileInfo(target).fileName())) entries << QFileInfo(target).fileName();
      if (!fails) entries.removeOne(QFileInfo(journal).fileName());

      if (fails) {
        EXPECT_THROW(run(), Error) << road;
        EXPECT_TRUE((QFileInfo(target).isFile() ? ReadFile(target) : QByteArray()) == before) << road;
        EXPECT_EQ(database.Key(), QString()) << road;
        if (target != path) {
          EXPECT_EQ(ReadFile(journal), "An older journal") << road;
        }
      } else {
        run();
        check();
      }
      for (auto [mine, bytes] : held.asKeyValueRange())
        EXPECT_EQ(ReadFile(mine), bytes) << road << ' ' << mine.toStdString();
      EXPECT_THAT(FolderEntries(), UnorderedElementsAreArray(entries)) << road;

      for (const QString& link : NamesBeside(target)) QFile::remove(link);
      if (target != path) QFile::remove(journal);
      if (fails) database.Execute("DELETE FROM PatDetails WHERE PatNo = ''");
      if (target != path) {
        QDir(target).removeRecursively();
        QFile::remove(target);
      }
    }
  }
  EXPECT_EQ(Dump(database), records);
}

// Only a plain file of the user's own with no other name is played back from the journal's name. Anything
// else there that may hold changes could be the database's own journal as well as another login's: it stops
// the open, named, and nothing changes. What holds none is replaced at the first write.
TEST_F(FilesBeside, OnlyTheUsersOwnJournalIsPlayedBackAndNoOtherIsReadWrittenThroughOrOverlooked) {
  const QString journal = path + "-journal";
  const QString mine = folder.File("mine/journal");
  const QString nowhere = folder.File("mine/none");
  const QByteArray older = JournalOfAChangeCutShort();
  AddAudiogram("C3", "01/03/2010");
  const QStringList stored = Dump(database);
  const auto anotherLogins = [&](const QByteArray& bytes) {
    WriteFile(journal, bytes);
    return ::chown(QFile::encodeName(journal).constData(), 65534, 65534) == 0;
  };
  const struct {
    const char* name;
    std::function<bool()> plant;  // false where this process cannot
    bool opens;
  } plants[] = {
      {"a link to a file of the user's", [&] { return QFile::link(mine, journal); }, false},
      {"another name of a file of the user's",
       [&] {
         return ::link(QFile::encodeName(mine).constData(), QFile::encodeName(journal).constData()) == 0;
       },
       false},
      {"another login's file", [&] { return anotherLogins(older); }, false},
      {"a link that leads nowhere", [&] { return QFile::link(nowhere, journal); }, true},
      {"another login's journal that holds no changes", [&] { return anotherLogins(QByteArray(512, 0)); },
       true},
  };

  QStringList notMade;
  for (const auto& [name, plant, opens] : plants) {
    SCOPED_TRACE(name);
    database.Close();
    RemoveFile(journal);
    WriteFile(mine, older);
    const QByteArray file = ReadFile(path);
    if (!plant()) {
      notMade << name;
      continue;
    }
    if (opens) {
      OpDatabase(database, path, {});
      database.Execute("UPDATE PatDetails SET PatNo = PatNo");
      EXPECT_FALSE(QFileInfo(journal).isSymLink());
      EXPECT_EQ(QFileInfo(journal).ownerId(), ::geteuid());
      database.Close();
    } else {
      const QByteArray planted = ReadFile(journal);
      try {
        OpDatabase(database, path, {});
        ADD_FAILURE() << "The database was opened";
      } catch (const Error& error) {
        EXPECT_EQ(
            error.Description(),
            "The file " + journal +
                " stands where the database's journal would be, but it is not one that Mirelton made "
                "under this login: it is a link, a second name of another file, or another login's file. "
                "It may hold changes that were cut short, so nothing of it was played back and the "
                "database was not opened. If the login that made it opens the database, its changes are "
                "played back; if it is no journal, move it away. Then open the database again.");
      }
      EXPECT_TRUE(ReadFile(path) == file);
      EXPECT_TRUE(ReadFile(journal) == planted);
      RemoveFile(journal);
    }
    EXPECT_TRUE(ReadFile(mine) == older);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    OpDatabase(database, path, {});
    EXPECT_EQ(Dump(database), stored);
  }
  if (!notMade.isEmpty())
    GTEST_SKIP() << "This process cannot give a file to another login: " << notMade.join(", ").toStdString();
}

// While it lives, a rename onto `target` fails, as it does where the folder is not the user's to change.
class RefusedRename {
 public:
  explicit RefusedRename(const QString& target) { refused_ = QFile::encodeName(target); }
  ~RefusedRename() { refused_.clear(); }
  Q_DISABLE_COPY_MOVE(RefusedRename)

  static bool Refuses(const char* target) { return !refused_.isEmpty() && refused_ == target; }

 private:
  static inline QByteArray refused_;
};

TEST_F(FilesBeside, AJournalThatCannotBePutBackAfterAFailedTakeOverIsKeptAndTheFailureIsTold) {
  const QString backup = folder.File("weekly.mdb");
  const QString journal = backup + "-journal";
  // The backup cannot take the name: a folder with a file in it holds it.
  QDir().mkpath(backup + "/held");
  WriteFile(journal, "An older journal");
  const RefusedRename refused(journal);

  try {
    BackUpDatabase(database, backup);
    ADD_FAILURE() << "The backup took the name";
  } catch (const Error& error) {
    const QStringList kept = QDir(folder.Path()).entryList({"weekly.mdb.*"}, QDir::Dirs);
    ASSERT_THAT(kept, ElementsAre(testing::_));
    const QString aside = folder.File(kept[0] + "/weekly.mdb.replaced-journal");
    EXPECT_THAT(QDir(folder.File(kept[0])).entryList(QDir::Files),
                ElementsAre("weekly.mdb.replaced-journal"));
    EXPECT_EQ(ReadFile(aside), "An older journal");
    EXPECT_EQ(error.Number(), ErrorNumber::FileAccess);
    EXPECT_EQ(error.Description(), "Is a directory: " + backup +
                                       ". The journal that stood beside it is kept as " + aside +
                                       ", for it could not be put back: Permission denied: " + journal);
  }
  EXPECT_EQ(Dump(database), records);
}

}  // namespace
}  // namespace selvanix::mirelton

// Every rename of the process, so that the test can refuse one that no file system here refuses alone.
extern "C" int rename(const char* source, const char* target) {
  if (selvanix::mirelton::RefusedRename::Refuses(target)) {
    errno = EACCES;
    return -1;
  }
  return ::renameat(AT_FDCWD, source, AT_FDCWD, target);
}
