#include "mirelton/core/database.h"

#include <limits>
#include <sqlite3.h>
#include <utility>

#include "mirelton/core/journal_files.h"
#include "platform/error.h"

namespace selvanix::mirelton {
namespace {

ErrorNumber NumberFor(int result) {
  if (result == SQLITE_CONSTRAINT_PRIMARYKEY) return ErrorNumber::DuplicateKey;
  if (result == SQLITE_CONSTRAINT_FOREIGNKEY) return ErrorNumber::RelatedRecord;
  switch (result & 0xFF) {
    case SQLITE_CONSTRAINT:
      return ErrorNumber::ValueRefused;
    case SQLITE_BUSY:
      return ErrorNumber::DatabaseInUse;
    case SQLITE_NOTADB:
      return ErrorNumber::UnrecognisedDatabase;
    case SQLITE_CORRUPT:
      return ErrorNumber::DatabaseDamaged;
    case SQLITE_FULL:
      return ErrorNumber::DiskFull;
    case SQLITE_IOERR:
      return ErrorNumber::DeviceIo;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
      return ErrorNumber::FileAccess;
    default:
      return ErrorNumber::DatabaseFailure;
  }
}

QString CaseFold(const QString& text) { return text.toCaseFolded(); }

// An accent comes apart from its letter, which then sorts among its plain fellows and not after "z".
QString SortKey(const QString& text) { return text.toCaseFolded().normalized(QString::NormalizationForm_D); }

template <QString (*Convert)(const QString&)>
int AddTextFunction(sqlite3* handle, const char* name) {
  const auto call = [](sqlite3_context* context, int /*count*/, sqlite3_value** arguments) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (!text) return sqlite3_result_null(context);
    sqlite3_result_text(context, Convert(QString::fromUtf8(text)).toUtf8().constData(), -1, SQLITE_TRANSIENT);
  };
  return sqlite3_create_function(handle, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, call, nullptr,
                                 nullptr);
}

}  // namespace

void Database::Open(const QString& path, const QString& key) {
  Close();
  path_ = path;
  key_ = key;
  try {
    Connect(false);
  } catch (const Error& error) {
    if (key.isEmpty() || error.Number() != ErrorNumber::UnrecognisedDatabase) throw;
    // SQLCipher 4 reads a file written by version 3 only when it is told to.
    Connect(true);
  }
}

void Database::Connect(bool olderCipher) try {
  Check(sqlite3_open_v2(path_.toUtf8().constData(), &handle_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        OwnJournalFiles()));
  sqlite3_extended_result_codes(handle_, 1);
  if (const QByteArray key = key_.toUtf8(); !key.isEmpty()) {
    Check(sqlite3_key(handle_, key.constData(), static_cast<int>(key.size())));
  }
  if (olderCipher) Execute("PRAGMA cipher_compatibility = 3");
  Check(AddTextFunction<CaseFold>(handle_, "casefold"));
  Check(AddTextFunction<SortKey>(handle_, "sortkey"));

  // The empty transaction takes the lock, which is then never given up. Temporary data stays in memory,
  // where it needs no encrypting, and the 64 MB cache saves decrypting the same pages again and again.
  for (const char* sql :
       {"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE", "COMMIT", "PRAGMA synchronous = FULL",
        "PRAGMA foreign_keys = ON", "PRAGMA temp_store = MEMORY", "PRAGMA cache_size = -65536"}) {
    Execute(sql);
  }
} catch (const Error&) {
  Close();
  throw;
}

void Database::Close() {
  group_.reset();
  for (sqlite3_stmt* statement : std::exchange(idleStatements_, {})) sqlite3_finalize(statement);
  sqlite3_close_v2(std::exchange(handle_, nullptr));
}

bool Database::InTransaction() const { return handle_ && !sqlite3_get_autocommit(handle_); }

Statement Database::Prepare(const QString& sql) {
  if (!handle_) throw Error(ErrorNumber::DatabaseFailure, "The database is not open.");
  sqlite3_stmt* statement = std::exchange(idleStatements_[sql], nullptr);
  if (!statement) Check(sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &statement, nullptr));
  return {*this, sql, statement};
}

void Database::TakeBack(const QString& sql, sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  if (sqlite3_db_handle(statement) == handle_) statement = std::exchange(idleStatements_[sql], statement);
  sqlite3_finalize(statement);
}

void Database::Check(int result) const {
  if (result != SQLITE_OK) throw Error(NumberFor(result), QString::fromUtf8(sqlite3_errmsg(handle_)));
}

// Undoes the open group, unless the engine has done so, and forgets the changes made in it from the one
// numbered `change` on.
void Database::UndoGroupFrom(qsizetype change) noexcept {
  if (InTransaction()) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
  group_->changes.resize(change);
  group_->values.resize(change > 0 ? group_->changes.last().valuesEnd : 0);
  group_->undone = true;
}

void Database::CommitGroup() {
  // What is made again is not kept a second time.
  const GroupChanges kept = *std::exchange(group_, std::nullopt);
  const bool changed = !kept.changes.isEmpty();
  if (InTransaction() && !kept.undone && CommitWritten(changed, false)) return;
  if (InTransaction()) Check(sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr));

  Execute(QStringLiteral("BEGIN"));
  qsizetype valuesStart = 0;
  for (const auto& [sql, valuesEnd] : kept.changes) {
    Prepare(sql).BindAgain(QByteArrayView(kept.values).sliced(valuesStart, valuesEnd - valuesStart)).Run();
    valuesStart = valuesEnd;
  }
  CommitWritten(changed, true);
}

// True when the open group or transaction is in the file, for a COMMIT that fails may yet have written it;
// else it is undone, and what failed is thrown when `lastTry`. One that changed nothing needs no mark. When
// the file cannot tell, it is written no second time, and WriteUnconfirmed is thrown.
bool Database::CommitWritten(bool changed, bool lastTry) {
  try {
    if (changed) MarkCommit();
    Execute(QStringLiteral("COMMIT"));
    return true;
  } catch (const Error& error) {
    if (InTransaction()) {
      Check(sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr));
    } else if (!changed || HoldsMark(error)) {
      return true;
    }
    if (lastTry) throw;
    return false;
  }
}

// Last in an outermost transaction, a group's too, so that a failure to mark it is a failure to commit it.
// The file's user version is free for this: nothing else reads or writes it.
void Database::MarkCommit() {
  commitMark_.reset();
  const int last = Query(QStringLiteral("PRAGMA user_version")).Single<int>();
  commitMark_ = last == std::numeric_limits<int>::max() ? 1 : last + 1;
  Check(sqlite3_exec(handle_, QString("PRAGMA user_version = %1").arg(*commitMark_).toUtf8().constData(),
                     nullptr, nullptr, nullptr));
}

bool Database::HoldsMark(const Error& commitFailure) {
  if (!commitMark_) return false;
  try {
    return Query(QStringLiteral("PRAGMA user_version")).Single<int>() == *commitMark_;
  } catch (const Error&) {
    throw Error(ErrorNumber::WriteUnconfirmed,
                commitFailure.Description() + ", and the disk could not tell whether the change was written");
  }
}

Transaction::Transaction(Database& database, Kind kind)
    : database_(database), outermost_(database.openTransactions_ == 0) {
  if (!outermost_) RequireAlive();
  if (outermost_) {
    database_.Execute(QStringLiteral("BEGIN"));
    database_.changedInTransaction_ = false;
    if (kind == Kind::Group) database_.group_.emplace();
  } else if (database_.group_) {
    changesBefore_ = database_.group_->changes.size();
  } else {
    database_.Execute(QStringLiteral("SAVEPOINT record"));
  }
  ++database_.openTransactions_;
}

Transaction::~Transaction() {
  --database_.openTransactions_;
  if (outermost_) database_.group_.reset();
  if (committed_) return;
  if (changesBefore_ && database_.group_) {
    database_.UndoGroupFrom(*changesBefore_);
    return;
  }
  if (!database_.InTransaction()) return;
  const auto run = [this](const char* sql) {
    return sqlite3_exec(database_.handle_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  };
  // When a savepoint cannot be undone on its own, everything around it goes with it.
  if (outermost_ || !run("ROLLBACK TO record; RELEASE record")) run("ROLLBACK");
}

void Transaction::Commit() {
  if (outermost_ && database_.group_) {
    database_.CommitGroup();
    database_.group_.reset();
  } else {
    RequireAlive();
    if (outermost_) {
      database_.CommitWritten(database_.changedInTransaction_, true);
    } else if (!changesBefore_) {
      database_.Execute(QStringLiteral("RELEASE record"));
    }
  }
  committed_ = true;
}

// After a disk error the engine undoes every open transaction by itself, and a failed one nested in a group
// undoes the group until it is committed.
void Transaction::RequireAlive() const {
  if (!database_.InTransaction()) {
    throw Error(ErrorNumber::DatabaseFailure, "The latest records could not be stored.");
  }
}

}  // namespace selvanix::mirelton
