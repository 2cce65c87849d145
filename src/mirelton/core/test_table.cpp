/*
 * Builds SQL once for each table and runs it to read and write a patient's tests, and counts the
 * rows that several tables hold at each moment. A test is addressed by patient, moment and twin,
 * its zero-based place in rowid order among rows of that moment, which the statements find by
 * OFFSET. One half reads and writes single rows by that key. The other groups counts by moment and
 * table, and judges from them how many tests stand there and whether their rows can be matched.
 */
#include "mirelton/core/test_table.h"

#include "mirelton/core/schema.h"

namespace selvanix::mirelton {
namespace {

// Fills the four placeholders that close the select, update and delete statements, so values for
// any earlier placeholders must be bound first.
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
  // IS also matches a null date or time, which = would not. If the table has too few twins, the
  // subquery gives NULL and the statement touches no row.
  const QString thisTest = QString(
                               " WHERE rowid = (SELECT rowid FROM %1 WHERE PatNo = ? AND %2 IS ? AND %3 IS ?"
                               " ORDER BY rowid LIMIT 1 OFFSET ?)")
                               .arg(table, date, time);

  select_ = QString("SELECT %2 FROM %1").arg(table, list) + thisTest;
  selectAll_ = QString("SELECT %2, %3, %4 FROM %1 WHERE PatNo = ? ORDER BY %2, %3, rowid")
                   .arg(table, date, time, list);
  // Two fields give five placeholders: the fields come first, then PatNo, date and time.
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

// The twin is not stored; a row's place among its twins follows from its rowid alone.
void TestTable::Insert(Database& database, const TestKey& key, const Binder& bindFields) const {
  Statement statement = database.Query(insert_);
  bindFields(statement);
  statement.Bind(key.patNo, key.moment.date, key.moment.time).Run();
}

void TestTable::Update(Database& database, const TestKey& key, const Binder& bindFields) const {
  Statement statement = database.Query(update_);
  bindFields(statement);
  // The binder runs a second time when no row was changed, so it must be repeatable.
  if (BindKey(statement, key).Run() == 0) Insert(database, key, bindFields);
}

void TestTable::Write(Database& database, const TestKey& key, bool isNew, const Binder& bindFields) const {
  isNew ? Insert(database, key, bindFields) : Update(database, key, bindFields);
}

// Later twins move down: deleting twin 0 of three makes twins 1 and 2 into 0 and 1, so keys read
// earlier may then name other rows.
void TestTable::Delete(Database& database, const TestKey& key) const {
  Statement statement = database.Query(delete_);
  BindKey(statement, key).Run();
}

// Moments A, A, B give twins 0, 1, 0, which holds only while equal moments are adjacent.
TestKey NextKey(const TestKey* older, const QString& patNo, Moment moment) {
  return {patNo, moment, older && older->moment == moment ? older->twin + 1 : 0};
}

int MomentRows::Tests() const {
  int tests = 0;
  qsizetype agreeing = 0;
  for (const int rows : held) {
    const qsizetype tables = held.count(rows);
    // Tables without a row have no vote. Counts 1, 2, 2, 0 give 2; counts 1, 2 tie and also give
    // 2; all zeros give 0.
    if (rows > 0 && (tables > agreeing || (tables == agreeing && rows > tests))) {
      tests = rows;
      agreeing = tables;
    }
  }
  return tests;
}

// With counts 3, 2, 2 there are two tests, so details twin 2 is listed as twin 1. Without any test
// the result is -1.
int MomentRows::ListedTwin(int detailsTwin) const {
  const int last = Tests() - 1;
  // A row of details alone at its moment cannot say which of the twins it is.
  return detailsTwin < 0 || DetailRows() < 2 ? last : std::min(detailsTwin, last);
}

// Counts 1, 0, 1 pass, but 0, 1, 1 fail for want of details, and 2, 1, 2 fail because the single
// row could belong to either twin.
bool MomentRows::AreToldApart() const {
  return IsWhole() || (DetailRows() == 1 && std::ranges::max(held) == 1);
}

TestParts::TestParts(const QStringList& tables) : tables_(tables) {
  // The moment, where one alone is wanted, is ?2 and ?3, which the index then finds.
  select_ = Counts("?1") + " ORDER BY 1, 2";
  selectAt_ = Counts("?1", "IS ?2", "IS ?3");
}

// A table without rows at a moment yields no line, not a zero. The optional date and time carry
// their operator, as in "IS ?2".
QString TestParts::Counts(const QString& patNo, const QString& date, const QString& time) const {
  QStringList counts;
  for (const QString& table : tables_) {
    const auto [dateField, timeField] = MomentFields(table);
    QString count = QString(
                        "SELECT %2 AS TestDate, %3 AS TestTime, %4 AS Part, COUNT(*) AS Held FROM %1"
                        " WHERE PatNo = %5")
                        .arg(table, dateField, timeField)
                        .arg(counts.size())
                        .arg(patNo);
    if (!date.isEmpty()) count += QString(" AND %1 %2 AND %3 %4").arg(dateField, date, timeField, time);
    counts << count + QString(" GROUP BY %1, %2").arg(dateField, timeField);
  }
  return counts.join(" UNION ALL ");
}

// Asked of each table in turn, the table of details first, which holds a row in all but a damaged file.
QString TestParts::HoldsTestAt(const QString& patNo, const QString& date, const QString& time) const {
  QStringList held;
  for (const QString& table : tables_) {
    const auto [dateField, timeField] = MomentFields(table);
    // Here date and time are bare operands, since IS is added. One row in any table suffices, just
    // as Tests() is then above zero.
    held << QString("EXISTS (SELECT 1 FROM %1 WHERE PatNo = %2 AND %3 IS %4 AND %5 IS %6)")
                .arg(table, patNo, dateField, date, timeField, time);
  }
  return '(' + held.join(" OR ") + ')';
}

QString TestParts::NewestHeld(const QString& patNo, const QString& field) const {
  return "(SELECT " + field + " FROM (" + Counts(patNo) + ") ORDER BY TestDate DESC, TestTime DESC LIMIT 1)";
}

// With three tables, counts 1, 1 and none fail on COUNT(*) 2 < 3, and counts 1, 2, 1 fail on MIN 1
// < MAX 2.
QString TestParts::HoldsBrokenMoment(const QString& patNo) const {
  return QString(
             "EXISTS (SELECT 1 FROM (%1) GROUP BY TestDate, TestTime HAVING COUNT(*) < %2 OR "
             "MIN(Held) < MAX(Held))")
      .arg(Counts(patNo))
      .arg(tables_.size());
}

QList<MomentRows> TestParts::Read(Database& database, const QString& patNo, std::optional<Moment> at) const {
  QList<MomentRows> moments;
  Statement row = at ? database.Query(selectAt_, patNo, at->date, at->time) : database.Query(select_, patNo);
  while (row.Next()) {
    Moment moment;
    row.Read(moment.date, moment.time);
    // Only neighbouring lines are merged, so select_ must sort by moment. Counts start at zero for
    // tables that send no line.
    if (moments.isEmpty() || moments.last().moment != moment)
      moments.append({moment, QList<int>(tables_.size(), 0)});
    // Part must be read before Held in its own statement, because an assignment evaluates its
    // right side first.
    const int table = row.Read<int>();
    moments.last().held[table] = row.Read<int>();
  }
  // A requested moment thus yields exactly one entry, even with no rows.
  if (at && moments.isEmpty()) moments.append({*at, QList<int>(tables_.size(), 0)});
  return moments;
}

MomentRows TestParts::At(const QList<MomentRows>& moments, Moment at) const {
  const auto rows = std::ranges::find(moments, at, &MomentRows::moment);
  return rows != moments.end() ? *rows : MomentRows{at, QList<int>(tables_.size(), 0)};
}

}  // namespace selvanix::mirelton
