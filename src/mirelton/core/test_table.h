#pragma once

#include <functional>
#include <optional>

#include <QStringList>

#include "mirelton/core/database.h"
#include "mirelton/core/rows.h"

namespace selvanix::mirelton {

// Some fields of a table that has one row for each test, read and written by key.
class TestTable {
 public:
  // Binds one value for each field, in order.
  using Binder = std::function<void(Statement&)>;

  TestTable(const QString& table, const QStringList& fields);

  // The fields of one test; no row when the table lacks it.
  Statement Select(Database& database, const TestKey& key) const;

  // The date, the time and the fields of each of a patient's tests, oldest first, twins in their order.
  Statement SelectAll(Database& database, const QString& patNo) const;

  void Insert(Database& database, const TestKey& key, const Binder& bindFields) const;

  // Adds the row when the table lacks it.
  void Update(Database& database, const TestKey& key, const Binder& bindFields) const;

  // Inserts the row of a new test, and updates that of any other.
  void Write(Database& database, const TestKey& key, bool isNew, const Binder& bindFields) const;

  void Delete(Database& database, const TestKey& key) const;

 private:
  QString select_;
  QString selectAll_;
  QString insert_;
  QString update_;
  QString delete_;
};

// The key of the test that follows `older`, if any, in the order of SelectAll().
TestKey NextKey(const TestKey* older, const QString& patNo, Moment moment);

// The tables that hold the parts of one kind of test, the one whose rows name the tests first. Two tests of
// one moment are told apart by the order in which their rows were stored, which is the same in every table
// while each table has a row of each test there.
class TestParts {
 public:
  explicit TestParts(const QStringList& tables);

  // Oldest first, the moments at which the tables have different numbers of the patient's rows and one of
  // them has two or more: no row there can be said to be whose. With the moment of a test about to be
  // `added`, also that moment wherever the tables have different numbers of rows there, since the new test's
  // rows would then be taken for another's.
  QList<Moment> FindUntoldMoments(Database& database, const QString& patNo,
                                  std::optional<Moment> added = std::nullopt) const;

  // Oldest first, the moments at which the tables have different numbers of the patient's rows: where a test
  // about to be added would be refused.
  QList<Moment> FindDamagedMoments(Database& database, const QString& patNo) const;

  // Whether FindUntoldMoments() would give this moment, or the first table has lost its row there while
  // another holds one, for the cost of a look at each table's rows there.
  bool IsUntold(Database& database, const QString& patNo, Moment moment) const;

 private:
  QString mayBeUntold_;
  QString findUntoldMoments_;
  QString findDamagedMoments_;
  QString isUntoldAt_;
};

}  // namespace selvanix::mirelton
