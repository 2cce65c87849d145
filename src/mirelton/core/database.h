#pragma once

#include <QHash>
#include <QString>

#include "mirelton/core/statement.h"

struct sqlite3;

namespace selvanix::mirelton {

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

  sqlite3* handle_ = nullptr;
  QString path_;
  QString key_;
  QHash<QString, sqlite3_stmt*> idleStatements_;
  int openTransactions_ = 0;
};

// What is written while it lives is undone unless Commit() is reached. Transactions nest; only the
// outermost one reaches the disk.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Q_DISABLE_COPY_MOVE(Transaction)

  void Commit();

 private:
  void RequireAlive() const;

  Database& database_;
  const bool outermost_;
  bool committed_ = false;
};

}  // namespace selvanix::mirelton
