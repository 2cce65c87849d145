#pragma once

#include <optional>

#include <QAbstractTableModel>
#include <QCache>

#include "mirelton/core/data_control.h"
#include "mirelton/core/database.h"
#include "mirelton/patients/register_columns.h"
#include "mirelton/patients/side.h"

namespace selvanix::mirelton {

// SQL over `patient` and `test` that is put together from fixed pieces. What a user typed is in `values`.
struct Condition {
  QString sql;
  QVariantList values;
};

// Which tests a register lists, and in what order. By default each patient's latest, newest first.
struct RegisterQuery {
  Condition filter;
  bool latestOnly = true;
  QString orderBy = "test.DateofTest DESC, test.TimeofTest DESC";
  QString sortCaption;

  bool IsFiltered() const { return !filter.sql.isEmpty(); }
};

struct RegisterRow {
  // Its twin is the order of the row's details among those of its moment, or -1 for a patient listed without
  // them; MomentRows::ListedTwin() says which listed test that is.
  TestKey key;
  EnumArray<Column, QString, kColumnCount> cells;  // as shown
};

// A side's list of tests, with the row that the user has chosen. Only the order of the rows is kept in
// memory; a row is read when it is looked at. Failures throw Error, except towards a view.
class Register : public QAbstractTableModel {
  Q_OBJECT

 public:
  Register(Database& database, Side side);

  Side GetSide() const { return side_; }
  const RegisterQuery& Query() const { return query_; }

  // Lists the rows anew and makes the first one current.
  void SetQuery(RegisterQuery query);
  void SetPatientListQuery() { SetQuery({}); }
  void SetSortCaption(const QString& caption);

  int RecordCount() const { return rowIds_.Count(); }

  // The patients that the filter lets through; without a filter all, those with no test on this side too.
  int PatientCount() const;

  RegisterRow RowAt(int row) const;
  // Whether or not the test is listed; one without details has the patient's fields and its own moment.
  RegisterRow RowOf(const TestKey& test) const;

  // The first row from `from` onwards that meets the condition. Looking moves nothing.
  std::optional<int> Find(const Condition& condition, int from = 0) const;
  std::optional<int> FindPatient(const QString& patNo) const;

  // Nothing while the register is empty.
  std::optional<RegisterRow> Current() const;
  int CurrentRow() const { return rowIds_.Position(); }

  // Does nothing for a row that is not there.
  void MoveTo(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  void QueryChanged();
  // Also after every rebuild.
  void CurrentRowChanged();

 private:
  RegisterRow ReadRow(std::optional<qint64> id) const;
  QList<qint64> ReadRowIds(const QString& sql, const QVariantList& values) const;

  Database& database_;
  const Side side_;
  const QString from_;
  const QString selectRow_;
  const QString selectPatientRow_;
  RegisterQuery query_;
  DataControl<qint64> rowIds_;
  mutable QCache<int, RegisterRow> shownRows_{512};
};

}  // namespace selvanix::mirelton
