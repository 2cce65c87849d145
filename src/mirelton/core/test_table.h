#pragma once

#include <algorithm>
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

// What the tables of one kind of test hold of a patient at one moment, the table of details first, and so
// what stands there. The rule, which every road that lists, shows, counts, writes or deletes tests asks:
//
// The tests of a moment are as many as most of the tables that hold rows there agree on, a tie going to the
// larger count; twins are in the order in which their details were stored. They are told apart, and can be
// shown and written, while every table holds a row of each there, and a test alone at its moment with its
// details also when it lacks some of its results. A new test joins only a moment at which every table holds
// a row of each, for beside a test that lacks a row its own could be taken for that test's. Any other moment
// is damaged: its tests are listed all the same, so that Delete a Record, which takes every row there, can
// reach them, and where a table holds two rows or more there, none of the patient's tests is written until
// they are gone, for what follows from all of them would read one test's rows as another's.
struct MomentRows {
  Moment moment;
  QList<int> held;  // in the order of the tables

  // The rows there of the details table, and of the first table of results.
  int DetailRows() const { return held.first(); }
  int FirstResultRows() const { return held[1]; }

  int Tests() const;
  bool AreToldApart() const;
  // Whether the rows of results there are read as the tests' own: where the tests are told apart, and where a
  // test stands alone, each table holding a row of it at most, also when it has lost its details, for those
  // rows can be no other test's. Elsewhere a test's results read as blank.
  bool AreResultsKnown() const { return IsWhole() || std::ranges::max(held) == 1; }
  // The twin that a register row shows, which names its row of details by its order among those of the
  // moment, or -1 for none: that twin, or the newest, the last, where the moment has fewer tests, or the row
  // no details or the only ones there.
  int ListedTwin(int detailsTwin) const;
  // Whether a new test may be stored here, after those that are.
  bool IsWhole() const { return std::ranges::min(held) == std::ranges::max(held); }
  // Whether the patient's other tests wait for these to be deleted.
  bool HoldsUntoldTwins() const { return !IsWhole() && std::ranges::max(held) > 1; }
};

class TestParts {
 public:
  explicit TestParts(const QStringList& tables);

  // Oldest first, every moment at which any of the tables holds a row of the patient, or only `at`, with
  // what they hold there, none included.
  QList<MomentRows> Read(Database& database, const QString& patNo,
                         std::optional<Moment> at = std::nullopt) const;
  // What Read() gives at `at`, taken from the `moments` that it gave of the patient.
  MomentRows At(const QList<MomentRows>& moments, Moment at) const;

  // The same in SQL, for a statement over many patients, of the patient whose number is the SQL `patNo`.
  // Whether a test stands at the moment of the SQL `date` and `time`, as Tests() counts them:
  QString HoldsTestAt(const QString& patNo, const QString& date, const QString& time) const;
  // The TestDate or TestTime of the newest moment at which one stands;
  QString NewestHeld(const QString& patNo, const QString& field) const;
  // And whether any of the patient's moments is not whole, as IsWhole() says.
  QString HoldsBrokenMoment(const QString& patNo) const;

 private:
  // What each table holds at each moment of the patient, or where `date` and `time` say, as TestDate,
  // TestTime, the table's order as Part, and the count as Held.
  QString Counts(const QString& patNo, const QString& date = {}, const QString& time = {}) const;

  QStringList tables_;
  QString select_;
  QString selectAt_;
};

}  // namespace selvanix::mirelton
