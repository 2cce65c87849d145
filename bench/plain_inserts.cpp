/*
 * Copies one encrypted SQLite database into another, table by table, and adds up the time of the
 * writing alone. Rows are read outside the timer; binding, inserting, resetting and the final
 * commit are inside it. Connections and statements close themselves through their smart pointers,
 * statements before the connections they belong to.
 */
#include "plain_inserts.h"

#include <cstring>
#include <memory>
#include <sqlite3.h>

#include "department.h"
#include "mirelton/core/schema.h"

namespace selvanix::mirelton {
namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Prepared = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

void Execute(const Connection& connection, const char* sql) {
  if (sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) qFatal("%s failed.", sql);
}

Connection Open(const QString& path) {
  sqlite3* handle = nullptr;
  sqlite3_open_v2(qUtf8Printable(path), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // The key must be set before the first statement reads the file, or its pages cannot be
  // decrypted.
  sqlite3_key(handle, kPassword, static_cast<int>(std::strlen(kPassword)));
  return {handle, &sqlite3_close};
}

Prepared Prepare(const Connection& connection, const QString& sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(connection.get(), qUtf8Printable(sql), -1, &statement, nullptr);
  return {statement, &sqlite3_finalize};
}

}  // namespace

std::chrono::duration<double> TimePlainInserts(const QString& source, const QString& target) {
  const Connection from = Open(source);
  const Connection to = Open(target);
  // SQLite ignores a change of foreign_keys inside a transaction, so BEGIN comes last. A negative
  // cache size counts in KiB, which makes this 64 MiB.
  Execute(to, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA foreign_keys = ON; PRAGMA cache_size = -65536; BEGIN");

  std::chrono::duration<double> total{};
  const auto timed = [&total](const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    total += std::chrono::steady_clock::now() - start;
  };
  for (const QString& table : TableNames()) {
    const Prepared row = Prepare(from, "SELECT * FROM " + table);
    const int fieldCount = sqlite3_column_count(row.get());
    // Three columns give VALUES (?, ?, ?). No columns are named, so both databases need the same
    // column order.
    const Prepared insert =
        Prepare(to, "INSERT INTO " + table + " VALUES (?" + QString(", ?").repeated(fieldCount - 1) + ')');
    while (sqlite3_step(row.get()) == SQLITE_ROW) {
      timed([&] {
        for (int i = 0; i < fieldCount; ++i)
          sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(row.get(), i));
        if (sqlite3_step(insert.get()) != SQLITE_DONE) qFatal("An insert failed.");
        // A statement has to be reset before it can take new values.
        sqlite3_reset(insert.get());
      });
    }
  }
  // The commit is timed too, because much of the writing to disk may wait until then.
  timed([&] { Execute(to, "COMMIT"); });
  return total;
}

}  // namespace selvanix::mirelton
