#include "mirelton/core/test_table.h"

#include "mirelton/core/schema.h"

namespace selvanix::mirelton {
namespace {

Statement& BindKey(Statement& statement, const TestKey& key) {
  return statement.Bind(key.patNo, key.moment.date, key.moment.time, key.twin);
}

}  // namespace

TestTable::TestTable(const QString& table, const QStringList& fields) {
  const bool holdsResults = FieldNames(table).contains("TestDate");
  const QString date = holdsResults ? "TestDate" : "DateofTest";
  const QString time = holdsResults ? "TestTime" : "TimeofTest";
  const QString list = '[' + fields.join("], [") + ']';
  const QString thisTest = QString(
                               " WHERE rowid = (SELECT rowid FROM %1 WHERE PatNo = ? AND %2 IS ? AND %3 IS ?"
                               " ORDER BY rowid LIMIT 1 OFFSET ?)")
                               .arg(table, date, time);

  select_ = QString("SELECT %2 FROM %1").arg(table, list) + thisTest;
  selectAll_ = QString("SELECT %2, %3, %4 FROM %1 WHERE PatNo = ? ORDER BY %2, %3, rowid")
                   .arg(table, date, time, list);
  insert_ = QString("INSERT INTO %1 (%4, PatNo, %2, %3) VALUES (%5?, ?, ?)")
                .arg(table, date, time, list, QString("?, ").repeated(fields.size()));
  update_ = QString("UPDATE %1 SET [%2] = ?").arg(table, fields.join("] = ?, [")) + thisTest;
  delete_ = "DELETE FROM " + table + thisTest;
}

Statement TestTable::Select(Database& database, const TestKey& key) const {
  Statement statement = database.Query(select_);
  BindKey(statement, key);
  return statement;
}

Statement TestTable::SelectAll(Database& database, const QString& patNo) const {
  return database.Query(selectAll_, patNo);
}

void TestTable::Insert(Database& database, const TestKey& key, const Binder& bindFields) const {
  Statement statement = database.Query(insert_);
  bindFields(statement);
  statement.Bind(key.patNo, key.moment.date, key.moment.time).Run();
}

void TestTable::Update(Database& database, const TestKey& key, const Binder& bindFields) const {
  Statement statement = database.Query(update_);
  bindFields(statement);
  if (BindKey(statement, key).Run() == 0) Insert(database, key, bindFields);
}

void TestTable::Write(Database& database, const TestKey& key, bool isNew, const Binder& bindFields) const {
  isNew ? Insert(database, key, bindFields) : Update(database, key, bindFields);
}

void TestTable::Delete(Database& database, const TestKey& key) const {
  Statement statement = database.Query(delete_);
  BindKey(statement, key).Run();
}

TestKey NextKey(const TestKey* older, const QString& patNo, Moment moment) {
  return {patNo, moment, older && older->moment == moment ? older->twin + 1 : 0};
}

}  // namespace selvanix::mirelton
