#include "mirelton/core/database_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "mirelton/core/journal_files.h"
#include "mirelton/core/schema.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace selvanix::mirelton {
namespace {

[[noreturn]] void Refuse(ErrorNumber number, const QString& path, const QString& reason) {
  throw Error(number, "The file " + path + ' ' + reason);
}

// Every opening of the user's file, at whose journal's name another login may have put anything; the
// program's own copies stand where nobody else can.
void OpenFile(Database& database, const QString& path, const QString& key) {
  RequireOwnJournal(path);
  database.Open(path, key);
}

// An encrypted file has no header to know it by, only a whole number of pages.
bool IsEncrypted(const QString& path) {
  constexpr qint64 kSmallestPage = 1024;
  const QByteArray header = ReadFile(path, 32);
  if (header.startsWith("SQLite format 3")) return false;
  if (header.mid(4).startsWith("Standard Jet DB") || header.mid(4).startsWith("Standard ACE DB")) {
    Refuse(ErrorNumber::UnrecognisedDatabase, path,
           "is a Jet database, a format that this program cannot open. Its registers come across as CSV "
           "files: export them with the program that made it, and import them here, into a new database, "
           "with File, Import, Import File.");
  }
  const qint64 size = QFileInfo(path).size();
  // A write that was cut short is mended from the journal when the file is opened.
  if (size == 0 || (size % kSmallestPage != 0 && !CheckFileExists(JournalOf(path)))) {
    Refuse(ErrorNumber::UnrecognisedDatabase, path,
           "is not a Mirelton database, or a part of it is missing.");
  }
  return true;
}

void OpenWholeFile(Database& database, const QString& path, const QString& password) {
  const auto wrongPassword = [] { return Error(ErrorNumber::WrongPassword, "Not a valid password."); };
  const auto refuseAsDamaged = [&] {
    Refuse(ErrorNumber::DatabaseDamaged, path, "is damaged, or a part of it is missing.");
  };
  const bool encrypted = IsEncrypted(path);
  try {
    OpenFile(database, path, encrypted ? password : QString());
  } catch (const Error& error) {
    const bool unreadable = error.Number() == ErrorNumber::UnrecognisedDatabase;
    if (unreadable && encrypted) throw wrongPassword();
    if (unreadable || error.Number() == ErrorNumber::DatabaseDamaged) refuseAsDamaged();
    throw;
  }
  // The engine notices missing pages, but takes the missing end of its last page for zeros.
  constexpr qint64 kSmallestPlainPage = 512;
  const auto pageSize = std::max(database.Query("PRAGMA page_size").Single<qint64>(), kSmallestPlainPage);
  if (QFileInfo(path).size() % pageSize != 0) refuseAsDamaged();
}

// After the file was worked on. `state` says what it holds, for when the database has to stay closed.
void OpenAgain(Database& database, const QString& path, const QString& key, const QString& state) {
  try {
    OpenFile(database, path, key);
  } catch (const Error& error) {
    throw Error(error.Number(), "The file " + path + ' ' + state +
                                    ", but it could not be opened again: " + error.Description());
  }
}

// An empty file that only its owner can read, made for the one it may replace and gone unless it took its
// place. It stands in a folder of the program's own making beside that one, which no other login can enter,
// so that nothing but this program ever stands at its name or at its journal's, which the engine opens
// through whatever it finds there. The folder goes with it, unless it keeps a journal that could not go back.
class Successor {
 public:
  explicit Successor(const QString& target)
      : target_(QFileInfo::exists(target) ? QFileInfo(target).canonicalFilePath() : target),
        folder_(target_ + ".XXXXXX") {
    if (!folder_.isValid()) {
      const bool placeExists = QFileInfo(target_).dir().exists();
      throw Error(
          placeExists ? ErrorNumber::FileAccess : ErrorNumber::PathNotFound,
          "No folder for the new file could be made beside " + target_ + ": " + folder_.errorString());
    }
    WriteFile(Path(), {});
  }

  Q_DISABLE_COPY_MOVE(Successor)

  QString Path() const { return folder_.filePath(QFileInfo(target_).fileName()); }

  // The journal of the file that goes would be played back into the one that comes, so it waits here until
  // that one has taken its place, and goes back when the file stays. What is thrown is always why the file
  // stayed.
  void TakeOver() {
    const QString journal = JournalOf(target_);
    const QString aside = Path() + ".replaced-journal";
    const bool journalStands = QFileInfo(journal).isSymLink() || QFileInfo::exists(journal);
    if (journalStands) ReplaceFile(journal, aside);
    try {
      ReplaceFile(Path(), target_);
    } catch (const Error& error) {
      if (journalStands) PutBack(aside, journal, error);
      throw;
    }
  }

 private:
  // A journal may hold what the file that stayed needs to be whole, so where it cannot go back, it stays
  // here, and so does the folder, named in the failure.
  void PutBack(const QString& aside, const QString& journal, const Error& failure) {
    try {
      ReplaceFile(aside, journal);
    } catch (const Error& error) {
      folder_.setAutoRemove(false);
      QFile::remove(Path());
      throw Error(failure.Number(), failure.Description() + ". The journal that stood beside it is kept as " +
                                        aside + ", for it could not be put back: " + error.Description());
    }
  }

  QString target_;
  QTemporaryDir folder_;
};

QList<qint64> CountRows(Database& database) {
  QList<qint64> counts;
  for (const QString& table : TableNames()) {
    // COUNT(*) would count the entries of an index, whatever it is told.
    counts << database.Query("SELECT COUNT(rowid) FROM " + table + " NOT INDEXED").Single<qint64>();
  }
  return counts;
}

// One field of the schema's entries that meet the condition, those of the engine's own making aside.
QStringList ReadSchema(Database& database, const QString& field, const QString& condition) {
  QStringList values;
  const QString sql = "SELECT " + field + " FROM main.sqlite_master WHERE name NOT GLOB 'sqlite_*' AND ";
  for (Statement row = database.Query(sql + condition); row.Next();) values << row.Read<QString>();
  return values;
}

// The engine's own export copies the indexes too, damage and all. This reads nothing but the rows.
void CopyRows(Database& database, const QString& path, const QString& key) {
  database.Execute("ATTACH DATABASE ? AS successor KEY ?", path, key);
  try {
    database.Execute("PRAGMA foreign_keys = OFF");
    for (QString table : ReadSchema(database, "name", "type = 'table'")) {
      table.replace('"', "\"\"");
      database.Execute(
          QString(R"(INSERT INTO successor."%1" SELECT * FROM main."%1" NOT INDEXED ORDER BY rowid)")
              .arg(table));
    }
    database.Execute("PRAGMA foreign_keys = ON");
    database.Execute("DETACH DATABASE successor");
  } catch (const Error&) {
    // A failed copy can leave the connection in a state from which it cannot detach.
    OpenAgain(database, QString(database.Path()), QString(database.Key()), "is as it was");
    throw;
  }
}

void WriteCheckedCopy(Database& database, const QString& path, const QString& key) {
  Database copy;
  const auto create = [&](const QString& condition) {
    copy.Open(path, key);
    Transaction transaction(copy);
    for (const QString& sql : ReadSchema(database, "sql", condition)) copy.Execute(sql);
    try {
      transaction.Commit();
    } catch (const Error& error) {
      // A copy that fails is thrown away, so nothing is in doubt when the disk cannot tell what it wrote.
      if (error.Number() != ErrorNumber::WriteUnconfirmed) throw;
      throw Error(ErrorNumber::DatabaseFailure, error.Description() + ", so the copy was not kept");
    }
  };
  create("type = 'table'");
  copy.Close();
  CopyRows(database, path, key);
  create("type <> 'table'");

  const auto verdict = copy.Query("PRAGMA integrity_check(1)").Single<QString>();
  if (verdict != "ok" || CountRows(copy) != CountRows(database)) {
    Refuse(ErrorNumber::DatabaseDamaged, database.Path(), "is damaged and cannot be copied whole.");
  }
}

// Asked of the copy, whose indexes can be trusted.
bool HasTestsWithoutPatient(const QString& path, const QString& key) {
  Database copy;
  copy.Open(path, key);
  return copy.Query("PRAGMA foreign_key_check").Next();
}

// `change` says what the file has become.
void ReplaceOpenFile(Database& database, Successor& successor, const QString& newKey, const QString& change) {
  const QString path = database.Path();
  const QString oldKey = database.Key();
  database.Close();
  try {
    successor.TakeOver();
  } catch (const Error&) {
    OpenAgain(database, path, oldKey, "is as it was");
    throw;
  }
  OpenAgain(database, path, newKey, change);
}

}  // namespace

void CreateNewDatabase(Database& database, const QString& path) {
  Successor successor(path);
  Database fresh;
  fresh.Open(successor.Path(), {});
  CreateTables(fresh);
  fresh.Close();
  successor.TakeOver();
  OpenFile(database, path, {});
}

void OpDatabase(Database& database, const QString& path, const QString& password) {
  database.Close();
  // However the file came here, it is about to be written with patients' records, and its journals take its
  // permissions.
  MakePrivate(path);
  auto closeOnFailure = qScopeGuard([&] { database.Close(); });
  OpenWholeFile(database, path, password);
  UpgradeTables(database);
  closeOnFailure.dismiss();
}

void ChangeDatabasePassword(Database& database, const QString& password) {
  Successor successor(database.Path());
  WriteCheckedCopy(database, successor.Path(), password);
  ReplaceOpenFile(database, successor, password, "now has the new password");
}

void BackUpDatabase(Database& database, const QString& path) {
  Q_ASSERT(!IsSameFile(path, database.Path()));
  Successor backup(path);
  WriteCheckedCopy(database, backup.Path(), database.Key());
  backup.TakeOver();
}

void RepairDatabase(Database& database) {
  const QString key = database.Key();
  Successor successor(database.Path());
  WriteCheckedCopy(database, successor.Path(), key);
  if (HasTestsWithoutPatient(successor.Path(), key)) {
    Refuse(ErrorNumber::DatabaseDamaged, database.Path(),
           "is damaged: it holds tests that belong to no patient.");
  }
  ReplaceOpenFile(database, successor, key, "has been repaired");
}

}  // namespace selvanix::mirelton
