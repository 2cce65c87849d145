#include "mirelton/patients/register.h"

#include <QScopeGuard>
#include <QSet>

#include "mirelton/core/test_table.h"
#include "mirelton/patients/patient_store.h"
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

// The moment at which a patient is listed: the latest that PatDetails names, where a test stands at it as
// MomentRows counts them; else, where none is named or a moment of the patient's is not whole, the newest at
// which one stands, for rows that have lost their details are tests still, and Delete a Record, the way out
// of every refusal that they cause, must reach them. A patient whose named latest holds nothing and whose
// tests are all whole is not listed.
struct ListedMoment {
  QString date;
  QString time;
  QString isListed;
};

ListedMoment ListedMomentOf(Side side) {
  const SideTables& tables = TablesOf(side);
  const TestParts& parts = PartsOf(side);
  const QString patNo = "patient.PatNo";
  const QString latestDate = "patient." + tables.latestDate;
  const QString latestTime = "patient." + tables.latestTime;
  const QString isNamed =
      QString("(%1 IS NOT NULL AND %2)").arg(latestDate, parts.HoldsTestAt(patNo, latestDate, latestTime));
  const QString isNewest = QString("(%1 IS NULL OR %2)").arg(latestDate, parts.HoldsBrokenMoment(patNo));
  const auto part = [&](const QString& latest, const char* field) {
    return QString("CASE WHEN %1 THEN %2 WHEN %3 THEN %4 END")
        .arg(isNamed, latest, isNewest, parts.NewestHeld(patNo, field));
  };
  return {
      .date = part(latestDate, "TestDate"),
      .time = part(latestTime, "TestTime"),
      .isListed =
          QString("(%1 OR (%2 AND %3 IS NOT NULL))").arg(isNamed, isNewest, parts.NewestHeld(patNo, "Part"))};
}

// The SQL with the moment of the test joined, which a patient listed without details lacks, put as the
// moment listed.
QString AtListedMoment(Side side, QString sql) {
  const ListedMoment listed = ListedMomentOf(side);
  const auto orListed = [](const char* field, const QString& listedField) {
    return QString("CASE WHEN test.rowid IS NOT NULL THEN %1 ELSE %2 END").arg(field, listedField);
  };
  return sql.replace("test.DateofTest", orListed("test.DateofTest", listed.date))
      .replace("test.TimeofTest", orListed("test.TimeofTest", listed.time));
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

// The row of details at the listed moment, if any; of two with the same date and time, the one stored last.
// Those of the named latest are looked for first, which are what is listed but in a damaged file.
QString ListedDetails(Side side) {
  const SideTables& tables = TablesOf(side);
  const auto lastAt = [&](const QString& date, const QString& time) {
    return QString(
               "(SELECT MAX(rowid) FROM %1 WHERE PatNo = patient.PatNo AND DateofTest IS %2 AND TimeofTest "
               "IS %3)")
        .arg(tables.details, date, time);
  };
  const ListedMoment listed = ListedMomentOf(side);
  return QString("COALESCE(CASE WHEN patient.%1 IS NOT NULL THEN %2 END, CASE WHEN %3 THEN %4 END)")
      .arg(tables.latestDate, lastAt("patient." + tables.latestDate, "patient." + tables.latestTime),
           listed.isListed, lastAt(listed.date, listed.time));
}

// From the tables to the end of the conditions. The details at the listed moment are joined where there are
// any, so that a patient whose latest has lost them stays listed, and with it the way to delete what is
// left of it.
QString Selection(Side side, const RegisterQuery& query) {
  QString sql = FromClause(side);
  QStringList conditions;
  if (query.latestOnly) {
    sql = QString(" FROM PatDetails AS patient LEFT JOIN %1 AS test ON test.rowid = %2")
              .arg(TablesOf(side).details, ListedDetails(side));
    conditions << "(test.rowid IS NOT NULL OR " + ListedMomentOf(side).isListed + ')';
  }
  if (query.IsFiltered()) conditions << '(' + query.filter.sql + ')';
  return conditions.isEmpty() ? sql : sql + " WHERE " + conditions.join(" AND ");
}

QString SelectRowIds(Side side, const RegisterQuery& query) {
  if (!query.latestOnly) {
    return "SELECT test.rowid" + Selection(side, query) + " ORDER BY " + query.orderBy + ", test.rowid DESC";
  }
  return "SELECT COALESCE(test.rowid, -patient.rowid)" + Selection(side, query) + " ORDER BY " +
         AtListedMoment(side, query.orderBy) + ", test.rowid DESC";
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
  // A patient listed without details is found by what their row shows: their own fields and the moment
  // at which they are listed.
  const QString patientRows =
      AtListedMoment(side_, " FROM PatDetails AS patient LEFT JOIN " + TablesOf(side_).details +
                                " AS test ON 0 WHERE " + condition.sql);
  const QList<qint64> ids = ReadRowIds("SELECT test.rowid" + from_ + " WHERE " + condition.sql +
                                           " UNION ALL SELECT -patient.rowid" + patientRows,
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
