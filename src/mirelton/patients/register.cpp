#include "mirelton/patients/register.h"

#include <QScopeGuard>
#include <QSet>

#include "mirelton/core/test_table.h"
#include "platform/dates.h"
#include "platform/error.h"

namespace selvanix::mirelton {
namespace {

QString FromClause(Side side) {
  return " FROM PatDetails AS patient JOIN " + TablesOf(side).details +
         " AS test ON test.PatNo = patient.PatNo";
}

QString SelectRow(Side side) {
  QStringList fields;
  for (const ColumnInfo& column : kColumns) fields << column.field;
  const QString earlierTwins = "SELECT COUNT(*) FROM " + TablesOf(side).details +
                               " WHERE PatNo = test.PatNo AND DateofTest IS test.DateofTest"
                               " AND TimeofTest IS test.TimeofTest AND rowid < test.rowid";
  return "SELECT patient.PatNo, test.DateofTest, test.TimeofTest, (" + earlierTwins + "), " +
         fields.join(", ") + FromClause(side) + " WHERE test.rowid = ?";
}

// The moment of each of the patient's rows in the side's tables.
QString HeldRows(Side side) {
  const SideTables& tables = TablesOf(side);
  QStringList held{"SELECT DateofTest AS TestDate, TimeofTest AS TestTime FROM " + tables.details +
                   " WHERE PatNo = patient.PatNo"};
  for (const QString& table : tables.results) {
    held << "SELECT TestDate, TestTime FROM " + table + " WHERE PatNo = patient.PatNo";
  }
  return held.join(" UNION ALL ");
}

// The moment of the patient's latest test, or where none on this side is named, of their newest row in any
// of the side's tables: rows that have lost their details are tests still, and the register must reach them.
std::pair<QString, QString> ListedMoment(Side side) {
  const SideTables& tables = TablesOf(side);
  const auto part = [&](const QString& latest, const char* field) {
    return QString(
               "CASE WHEN patient.%1 IS NULL THEN (SELECT %2 FROM (%3) ORDER BY TestDate DESC, TestTime DESC"
               " LIMIT 1) ELSE patient.%4 END")
        .arg(tables.latestDate, field, HeldRows(side), latest);
  };
  return {part(tables.latestDate, "TestDate"), part(tables.latestTime, "TestTime")};
}

// The SQL with the moment of the test joined, which a patient listed without details lacks, put as the
// moment listed.
QString AtListedMoment(Side side, QString sql) {
  const auto [date, time] = ListedMoment(side);
  return sql.replace("test.DateofTest", date).replace("test.TimeofTest", time);
}

// A patient whose latest test has lost its details is listed by the negated rowid of their own row, with
// what there is to show: their own fields and the moment of that test.
QString SelectPatientRow(Side side) {
  QStringList fields;
  for (const ColumnInfo& column : kColumns) fields << column.field;
  return AtListedMoment(side, "SELECT patient.PatNo, test.DateofTest, test.TimeofTest, -1, " +
                                  fields.join(", ") + " FROM PatDetails AS patient LEFT JOIN " +
                                  TablesOf(side).details + " AS test ON 0 WHERE patient.rowid = -?");
}

// Whether a test stands at the listed moment, with its details or, as MomentRows counts them, without.
QString HeldAtListedMoment(Side side) {
  const auto [date, time] = ListedMoment(side);
  return QString(
             "(test.rowid IS NOT NULL OR EXISTS (SELECT 1 FROM (%1) WHERE TestDate = %2 AND TestTime = %3))")
      .arg(HeldRows(side), date, time);
}

// From the tables to the end of the conditions. The tests of the listed moment are joined so that a patient
// whose latest has lost its details stays listed, and with it the way to delete what is left of it; one who
// has no row on this side, or none at that moment, is not.
QString Selection(Side side, const RegisterQuery& query) {
  QString sql = FromClause(side);
  QStringList conditions;
  if (query.latestOnly) {
    const auto [date, time] = ListedMoment(side);
    sql = QString(
              " FROM PatDetails AS patient LEFT JOIN %1 AS test ON test.PatNo = patient.PatNo"
              " AND test.DateofTest = %2 AND test.TimeofTest = %3")
              .arg(TablesOf(side).details, date, time);
    conditions << HeldAtListedMoment(side);
  }
  if (query.IsFiltered()) conditions << '(' + query.filter.sql + ')';
  return conditions.isEmpty() ? sql : sql + " WHERE " + conditions.join(" AND ");
}

QString SelectRowIds(Side side, const RegisterQuery& query) {
  if (!query.latestOnly) {
    return "SELECT test.rowid" + Selection(side, query) + " ORDER BY " + query.orderBy + ", test.rowid DESC";
  }
  // Of two latest tests with the same date and time, the one stored last is listed.
  return "SELECT MAX(COALESCE(test.rowid, -patient.rowid))" + Selection(side, query) +
         " GROUP BY patient.PatNo ORDER BY " + AtListedMoment(side, query.orderBy) + ", test.rowid DESC";
}

QString ReadCell(Statement& row, ColumnInfo::Kind kind) {
  if (kind == ColumnInfo::Kind::Date) return FormatDate(row.Read<QDate>());
  return kind == ColumnInfo::Kind::Time ? FormatTime(row.Read<QTime>()) : row.Read<QString>();
}

}  // namespace

Register::Register(Database& database, Side side)
    : database_(database),
      side_(side),
      from_(FromClause(side)),
      selectRow_(SelectRow(side)),
      selectPatientRow_(SelectPatientRow(side)) {}

void Register::SetQuery(RegisterQuery query) {
  beginResetModel();
  // A query that fails leaves an empty register, never the rows of before.
  const auto notify = qScopeGuard([this] {
    endResetModel();
    emit QueryChanged();
    emit CurrentRowChanged();
  });
  query_ = std::move(query);
  shownRows_.clear();
  rowIds_.SetRecordSource([this] { return ReadRowIds(SelectRowIds(side_, query_), query_.filter.values); });
  rowIds_.Rows();
}

void Register::SetSortCaption(const QString& caption) {
  query_.sortCaption = caption;
  emit QueryChanged();
}

int Register::PatientCount() const {
  if (!query_.IsFiltered()) return database_.Query("SELECT COUNT(*) FROM PatDetails").Single<int>();
  return database_
      .Query("SELECT COUNT(DISTINCT patient.PatNo)" + Selection(side_, query_), query_.filter.values)
      .Single<int>();
}

RegisterRow Register::RowAt(int row) const {
  const qint64* id = rowIds_.At(row);
  return ReadRow(id ? std::optional(*id) : std::nullopt);
}

RegisterRow Register::RowOf(const TestKey& test) const {
  if (Statement id = TestTable(TablesOf(side_).details, {"rowid"}).Select(database_, test); id.Next()) {
    return ReadRow(id.Read<qint64>());
  }
  // What there is of a test without details: the patient's fields and its moment.
  Statement patient = database_.Query("SELECT -rowid FROM PatDetails WHERE PatNo = ?", test.patNo);
  RegisterRow row = ReadRow(patient.Next() ? std::optional(patient.Read<qint64>()) : std::nullopt);
  row.key = test;
  row.cells[Column::LastTest] = FormatDate(test.moment.date);
  row.cells[Column::TimeOfTest] = FormatTime(test.moment.time);
  return row;
}

RegisterRow Register::ReadRow(std::optional<qint64> id) const {
  Statement statement = database_.Query(id && *id < 0 ? selectPatientRow_ : selectRow_, id);
  if (!statement.Next()) throw NoCurrentRecord();
  RegisterRow result;
  statement.Read(result.key.patNo, result.key.moment.date, result.key.moment.time, result.key.twin);
  for (const Column column : EnumValues<Column, kColumnCount>()) {
    result.cells[column] = ReadCell(statement, kColumns[column].kind);
  }
  return result;
}

std::optional<int> Register::Find(const Condition& condition, int from) const {
  // A patient listed without details is found by what there is of them.
  const QList<qint64> ids =
      ReadRowIds("SELECT test.rowid" + from_ + " WHERE " + condition.sql +
                     " UNION ALL SELECT -patient.rowid" + " FROM PatDetails AS patient LEFT JOIN " +
                     TablesOf(side_).details + " AS test ON 0 WHERE " + condition.sql,
                 condition.values + condition.values);
  const QSet<qint64> matches(ids.begin(), ids.end());
  for (int row = from; row < RecordCount(); ++row) {
    if (matches.contains(rowIds_.Rows()[row])) return row;
  }
  return std::nullopt;
}

std::optional<int> Register::FindPatient(const QString& patNo) const {
  return Find({"patient.PatNo = ?", {patNo}});
}

std::optional<RegisterRow> Register::Current() const {
  return rowIds_.Current() ? std::optional(RowAt(CurrentRow())) : std::nullopt;
}

void Register::MoveTo(int row) {
  if (rowIds_.MoveTo(row)) emit CurrentRowChanged();
}

int Register::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RecordCount(); }

int Register::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant Register::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  try {
    if (!shownRows_.contains(index.row()))
      shownRows_.insert(index.row(), new RegisterRow(RowAt(index.row())));
    return shownRows_[index.row()]->cells[static_cast<Column>(index.column())];
  } catch (const Error&) {
    // Painting is no place for a message box. Choosing the row reports why it is blank.
    return {};
  }
}

QVariant Register::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return QString(kColumns[static_cast<Column>(section)].heading);
}

QList<qint64> Register::ReadRowIds(const QString& sql, const QVariantList& values) const {
  QList<qint64> ids;
  for (Statement row = database_.Query(sql, values); row.Next();) ids << row.Read<qint64>();
  return ids;
}

}  // namespace selvanix::mirelton
