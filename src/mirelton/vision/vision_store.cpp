/*
 * Moves vision results between a VisionResults and its table row. VisitResults() walks the fields
 * and hands each to a reader or a binder, which takes or supplies the next value. The row is
 * therefore matched by position, and VisionResultNames() must list the columns in the order of
 * that walk.
 */
#include "mirelton/vision/vision_store.h"

#include "mirelton/core/dash.h"
#include "mirelton/core/schema.h"
#include "mirelton/core/test_table.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {
namespace {

const TestTable& ResultsTable() {
  static const TestTable kTable("VisionTest", VisionResultNames());
  return kTable;
}

struct ResultReader {
  Statement& row;

  void operator()(auto& value) const { row.Read(value); }
  void operator()(Binocular& answer) const { answer = static_cast<Binocular>(row.Read<int>()); }
};

struct ResultBinder {
  Statement& statement;

  void operator()(const auto& value) const { statement.Bind(value); }
  void operator()(Binocular answer) const { statement.Bind(static_cast<int>(answer)); }

  // A plain function wins over the template on an equal match, so every QString visited is cut to
  // kGlassesTypeSize here, and a second text field would be too.
  void operator()(const QString& glassesType) const {
    statement.Bind(DashIfEmpty(glassesType.left(kGlassesTypeSize)));
  }
};

}  // namespace

QStringList VisionResultNames() {
  constexpr qsizetype kKeyFields = 3;
  // Drops the three leading key fields. The schema must list at least three, as sliced() requires.
  return FieldNames("VisionTest").sliced(kKeyFields);
}

std::optional<VisionResults> FindVisionResults(Database& database, const TestKey& test) {
  return FindVisionResults(database, test, ReadMomentRows(database, Side::Vision, test.patNo, test.moment));
}

std::optional<VisionResults> FindVisionResults(Database& database, const TestKey& test,
                                               const MomentRows& rows) {
  // Ambiguous rows give up before the query, so ReadVisionResults() returns blanks for them as for
  // a missing row.
  if (!rows.AreToldApart()) return std::nullopt;
  Statement row = ResultsTable().Select(database, test);
  if (!row.Next()) return std::nullopt;
  VisionResults results;
  VisitResults(results, ResultReader{row});
  return results;
}

VisionResults ReadVisionResults(Database& database, const TestKey& test) {
  return FindVisionResults(database, test).value_or(VisionResults());
}

void WriteVisionResults(Database& database, const TestKey& test, const VisionResults& results, bool isNew) {
  ResultsTable().Write(database, test, isNew,
                       [&](Statement& statement) { VisitResults(results, ResultBinder{statement}); });
}

}  // namespace selvanix::mirelton
