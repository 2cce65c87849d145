#include "mirelton/core/test_table.h"

#include "mirelton/core/schema.h"

namespace selvanix::mirelton {
namespace {

Statement& BindKey(Statement& statement, const TestKey& key) {
  return statement.Bind(key.patNo, key.moment.date, key.moment.time, key.twin);
}

// The fields of a table that hold the date and the time of its tests.
std::pair<QString, QString> MomentFields(const QString& table) {
  if (FieldNames(table).contains("TestDate")) return {"TestDate", "TestTime"};
  return {"DateofTest", "TimeofTest"};
}

}  // namespace

TestTable::TestTable(const QString& table, const QStringList& fields) {
  const auto [date, time] = MomentFields(table);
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

// The patient is ?1; ?2 tells whether a test is about to be added, at the date ?3 and the time ?4.
TestParts::TestParts(const QStringList& tables) {
  QStringList twins;
  QStringList atAdded;
  QStringList counts;
  QStringList countsAt;
  for (const QString& table : tables) {
    const auto [date, time] = MomentFields(table);
    twins << QString("EXISTS (SELECT 1 FROM %1 WHERE PatNo = ?1 GROUP BY %2, %3 HAVING COUNT(*) > 1)")
                 .arg(table, date, time);
    atAdded << QString("EXISTS (SELECT 1 FROM %1 WHERE PatNo = ?1 AND %2 IS ?3 AND %3 IS ?4)")
                   .arg(table, date, time);
    counts << QString(
                  "SELECT %2 AS date, %3 AS time, COUNT(*) AS held FROM %1 WHERE PatNo = ?1 GROUP BY %2, %3")
                  .arg(table, date, time);
    countsAt << QString(
                    "SELECT COUNT(*) AS held, %4 AS first FROM %1 WHERE PatNo = ?1 AND %2 IS ?2 AND %3 IS ?3")
                    .arg(table, date, time)
                    .arg(countsAt.isEmpty() ? 1 : 0);
  }
  // Which is quickly known of most patients.
  mayBeUntold_ = "SELECT " + twins.join(" OR ") + " OR ?2 AND (" + atAdded.join(" OR ") + ")";
  // A table without a row of the moment is missing from its group.
  findUntoldMoments_ = QString(
                           "SELECT date, time FROM (%1) GROUP BY date, time"
                           " HAVING (COUNT(*) < %2 OR MIN(held) < MAX(held))"
                           " AND (MAX(held) > 1 OR ?2 AND date IS ?3 AND time IS ?4) ORDER BY date, time")
                           .arg(counts.join(" UNION ALL "))
                           .arg(tables.size());
  findDamagedMoments_ = QString(
                            "SELECT date, time FROM (%1) GROUP BY date, time"
                            " HAVING COUNT(*) < %2 OR MIN(held) < MAX(held) ORDER BY date, time")
                            .arg(counts.join(" UNION ALL "))
                            .arg(tables.size());
  // The patient is ?1, the moment ?2 and ?3; a table without a row there counts none. Rows without the first
  // table's are no test that could be shown, however many there are.
  isUntoldAt_ =
      "SELECT MAX(held) > 1 AND MIN(held) < MAX(held) OR MAX(held) > 0 AND SUM(held * first) = 0 FROM (" +
      countsAt.join(" UNION ALL ") + ")";
}

QList<Moment> TestParts::FindDamagedMoments(Database& database, const QString& patNo) const {
  QList<Moment> moments;
  for (Statement row = database.Query(findDamagedMoments_, patNo); row.Next();) {
    Moment& moment = moments.emplace_back();
    row.Read(moment.date, moment.time);
  }
  return moments;
}

bool TestParts::IsUntold(Database& database, const QString& patNo, Moment moment) const {
  return database.Query(isUntoldAt_, patNo, moment.date, moment.time).Single<bool>();
}

QList<Moment> TestParts::FindUntoldMoments(Database& database, const QString& patNo,
                                           std::optional<Moment> added) const {
  const Moment at = added.value_or(Moment());
  const auto query = [&](const QString& sql) {
    return database.Query(sql, patNo, added.has_value(), at.date, at.time);
  };
  QList<Moment> moments;
  if (!query(mayBeUntold_).Single<bool>()) return moments;
  for (Statement row = query(findUntoldMoments_); row.Next();) {
    Moment& moment = moments.emplace_back();
    row.Read(moment.date, moment.time);
  }
  return moments;
}

}  // namespace selvanix::mirelton
