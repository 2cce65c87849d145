#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>

#include "mirelton/core/statement.h"
#include "platform/error.h"

struct sqlite3;

namespace selvanix::mirelton {

// What has been changed in a database's open group, in order: each statement, and where the values that were
// bound to it end in `values`. Only Database uses it; it stands outside the class because a member of an
// optional must be complete before the class is.
struct GroupChanges {
  struct Change {
    QString sql;
    qsizetype valuesEnd;
  };
  QList<Change> changes;
  QByteArray values;
  bool undone = false;  // in part, so that what is open may not be committed as it stands
};

// A connection that holds one file exclusively. Everything here throws Error when it fails. How the
// program's own file is created, checked and replaced is in database_file.h.
//
// The engine ignores the case of A to Z only, so queries have casefold(text) to compare any letters by and
// sortkey(text) to order them by. The file's own layout uses neither.
class Database {
 public:
  Database() = default;
  ~Database() { Close(); }
  Q_DISABLE_COPY_MOVE(Database)

  // The file must exist. It is encrypted with `key`, or plain when the key is empty.
  void Open(const QString& path, const QString& key);
  void Close();

  bool IsOpen() const { return handle_ != nullptr; }
  const QString& Path() const { return path_; }
  const QString& Key() const { return key_; }
  bool InTransaction() const;

  // Statements are prepared once and kept, so the same text costs little the second time.
  template <typename... Values>
  Statement Query(const QString& sql, const Values&... values) {
    Statement statement = Prepare(sql);
    statement.Bind(values...);
    return statement;
  }

  // Tells how many rows the statement changed.
  template <typename... Values>
  int Execute(const QString& sql, const Values&... values) {
    return Query(sql, values...).Run();
  }

 private:
  friend class Statement;
  friend class Transaction;

  void Connect(bool olderCipher);
  Statement Prepare(const QString& sql);
  void TakeBack(const QString& sql, sqlite3_stmt* statement);
  void Check(int result) const;
  void UndoGroupFrom(qsizetype change) noexcept;
  void CommitGroup();
  bool CommitWritten(bool changed, bool lastTry);
  void MarkCommit();
  bool HoldsMark(const Error& commitFailure);

  sqlite3* handle_ = nullptr;
  QString path_;
  QString key_;
  QHash<QString, sqlite3_stmt*> idleStatements_;
  int openTransactions_ = 0;

  std::optional<GroupChanges> group_;
  std::optional<int> commitMark_;  // which the file's user version holds once the open transaction is written
  bool changedInTransaction_ = false;  // by a write stepped to its end since the outermost transaction began
};

// What is written while it lives is undone unless Commit() is reached. Transactions nest; only the
// outermost one reaches the disk, and each of the others is a savepoint.
//
// A COMMIT that fails may have written the file all the same: a disk can fail its last sync, when the file
// holds the new pages already. Every outermost transaction that writes leaves a mark in the file, which then
// tells: a COMMIT found written counts as done, so that its caller goes on as after any other and does not
// do it a second time. When the disk cannot even tell, Commit() throws WriteUnconfirmed: what was to be
// stored may or may not be there.
//
// The mark is true only while three things hold. Every write goes through Statement and is stepped to its
// end, for that is how a transaction is known to have written, and so to need a mark. Nothing else writes
// the file's user version, where the mark is. And the mark itself is set past Statement, so that it counts
// as no change of its own, and a group does not keep it to make again.
//
// A group is an outermost transaction for a long run of nested ones, few of which fail. Savepoints would
// have the engine encrypt a copy of every page that each of them touches, so in a group they take none: one
// that fails has the group undone, and only the changes made in it before that one are kept. The engine
// undoes a whole group by itself after a disk error, and so, as a rule, does a COMMIT that fails, unless the
// mark says that it wrote the group after all. Either way, the group's Commit() makes the kept changes again
// and commits them, and throws only when that fails too; until then, nothing may be written in the group.
class Transaction {
 public:
  enum class Kind { Single, Group };

  explicit Transaction(Database& database, Kind kind = Kind::Single);
  ~Transaction();
  Q_DISABLE_COPY_MOVE(Transaction)

  void Commit();

 private:
  void RequireAlive() const;

  Database& database_;
  const bool outermost_;
  bool committed_ = false;

  // For one nested in a group: how many of the group's changes were made before it.
  std::optional<qsizetype> changesBefore_;
};

}  // namespace selvanix::mirelton
