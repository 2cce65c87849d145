/*
 * Describes the eight tables once, as data, and derives from that list both the SQL for a new
 * database and the steps that bring an older file up to the current layout. CreateTables walks the
 * list and creates each entry; UpgradeTables compares the list with what the file reports, then
 * adds what may be absent or refuses the file. TableNames and FieldNames answer from the same
 * list, so a change to a field function reaches all four. Both writers commit only after the last
 * table.
 */
#include "mirelton/core/schema.h"

#include <algorithm>

#include "platform/error.h"

namespace selvanix::mirelton {
namespace {

// A declared SQL type with the limits that Definition turns into a CHECK. Without a size there is
// no CHECK, so allowsEmpty then has no effect.
struct Type {
  const char* name;
  int size = 0;  // of a text; 0 for no limit
  bool allowsEmpty = true;
};

constexpr Type kMemo{"TEXT"};
// SQLite gives DATE and TIME columns numeric affinity, but a text such as 2024-03-05 is no
// well-formed number and stays text.
constexpr Type kDate{"DATE"};  // YYYY-MM-DD
constexpr Type kTime{"TIME"};  // HH:MM:SS
constexpr Type kInteger{"INTEGER"};
constexpr Type kSingle{"REAL"};
constexpr Type kBoolean{"BOOLEAN"};
// Null passes too, since SQLite counts a CHECK that yields Null as met.
constexpr Type Text(int size) { return {"TEXT", size}; }
constexpr Type FilledText(int size) { return {"TEXT", size, false}; }

struct Field {
  QString name;
  Type type;
  // Decides what UpgradeTables does when the field is absent: true adds it, false refuses the
  // file.
  bool missingInOlderFiles = false;
};
using Fields = QList<Field>;

struct Table {
  QString name;
  // Becomes the name of the foreign key constraint. Empty means that Create writes none.
  QString relation;  // to PatDetails
  Fields fields;
  bool missingInOlderFiles = false;
};

Fields Of(Type type, const QStringList& names) {
  Fields fields;
  for (const QString& name : names) fields << Field{name, type};
  return fields;
}

// Joins the number straight to the prefix, so a blank has to be part of it: "Q " with 50 gives "Q
// 1" to "Q 50", and "F" with 3 gives F1 to F3.
Fields Numbered(Type type, const QString& prefix, int count) {
  Fields fields;
  for (int n = 1; n <= count; ++n) fields << Field{prefix + QString::number(n), type};
  return fields;
}

Fields DateAndTime(const QString& date, const QString& time) { return {{date, kDate}, {time, kTime}}; }

Fields AddedLater(Fields fields) {
  for (Field& field : fields) field.missingInOlderFiles = true;
  return fields;
}

// PatNo has to stay first, because Create appends the primary key clause to the first definition.
Fields PatientFields() {
  return Of(FilledText(kPatNoSize), {"PatNo"}) + Of(Text(kNameSize), {"Surname", "Forenames"}) +
         Of(kDate, {"DOB"}) + Of(Text(kNameSize), {"Sex"}) + DateAndTime("DateofTest", "TimeofTest") +
         Of(Text(10), {"RecallPeriod"}) +
         AddedLater(DateAndTime("BaselineDate", "BaselineTime") +
                    DateAndTime("BaselineDateRight", "BaselineTimeRight") +
                    DateAndTime("VDateofTest", "VTimeofTest"));
}

Fields AddressFields() {
  return Of(Text(kPatNoSize), {"PatNo"}) + Numbered(Text(kNameSize), "Address", 6) +
         DateAndTime("DateofTest", "TimeofTest");
}

// Serves both TestDetails and VisionDetails. ServiceLengthText has the size of a user field, 20,
// but is not marked as added later, so AddField does not meet it.
Fields DetailsFields() {
  return Of(Text(kPatNoSize), {"PatNo"}) + Of(Text(kTestTypeSize), {"TestType"}) +
         Of(Text(kNameSize), {"SerialNo", "Examiner", "DeptUnit", "Company", "PositionRank", "Location",
                              "LeavingReason", "EmploymentStatus"}) +
         Of(Text(kCategorisationSize), {"Categorisation"}) + Of(kMemo, {"Notes"}) +
         Of(Text(20), {"ServiceLengthText"}) + Of(kInteger, {"LengthofService"}) + Of(kTime, {"TimeofTest"}) +
         Of(kDate, {"PreviousTest", "Calibrated", "RecallDate", "DateJoined", "DateLeft", "DateofTest"}) +
         AddedLater(Numbered(Text(kUserFieldSize), "F", 3));
}

Fields EarFields() {
  constexpr Type kThreshold = Text(kThresholdSize);
  return Of(FilledText(kPatNoSize), {"PatNo"}) +
         Of(kThreshold,
            {"125Hz", "250Hz", "500Hz", "1kHz", "1_5kHz", "2kHz", "3kHz", "4kHz", "6kHz", "8kHz"}) +
         DateAndTime("TestDate", "TestTime") + AddedLater(Of(kThreshold, {"750Hz"}));
}

Fields QuestionFields() {
  return Of(FilledText(kPatNoSize), {"PatNo"}) + Numbered(kInteger, "Q ", kQuestionCount) +
         Numbered(FilledText(kAnswerSize), "Ans ", kQuestionCount) + DateAndTime("TestDate", "TestTime");
}

Fields VisionFields() {
  return Of(FilledText(kPatNoSize), {"PatNo"}) + DateAndTime("TestDate", "TestTime") +
         Of(kSingle, {"FarBinoc", "FarBoth", "FarRight", "FarLeft", "FarDepthTest"}) +
         Of(kBoolean, {"FarColourAa", "FarColourAb", "FarColourB", "FarColourCa", "FarColourCb", "FarColourD",
                       "FarColourEa", "FarColourEb", "FarColourF"}) +
         Of(kSingle, {"FarVertical", "FarLateral", "NearBinoc", "NearBoth", "NearRight", "NearLeft",
                      "NearVertical", "NearLateral", "IntTestDistance", "IntBoth", "IntRight", "IntLeft"}) +
         Of(kBoolean, {"PR85", "PR70", "PR55", "PRN45", "PL85", "PL70", "PL55", "PLN45", "Glasses"}) +
         Of(FilledText(kGlassesTypeSize), {"GlassesType"}) + Of(kBoolean, {"Contacts", "ChangeinRX"}) +
         Of(kDate, {"LastExam"}) + Of(kBoolean, {"Refer"});
}

// Built on the first call and kept, so references into it stay valid. A true at the end of an
// entry lets UpgradeTables create that table in an older file.
const QList<Table>& Tables() {
  static const QList<Table> kTables{
      {"PatDetails", {}, PatientFields()},
      {"AddressDetails", {}, AddressFields()},
      {"TestDetails", "results_info", DetailsFields() + AddedLater(Of(kSingle, {"MP42", "PAM", "IPA"}))},
      {"TestResultsLeft", "pat_info", EarFields()},
      {"TestResultsRight", "testr_info", EarFields()},
      {"TestQuestions", "q_info", QuestionFields()},
      {"VisionTest", "vis_info", VisionFields(), true},
      {"VisionDetails", "vis_det", DetailsFields(), true},
  };
  return kTables;
}

// Surname becomes "[Surname] TEXT CHECK (length([Surname]) <= 40)". The brackets are needed for
// names that start with a digit or hold a blank, such as 1_5kHz and "Ans 1".
QString Definition(const Field& field) {
  const Type& type = field.type;
  QString definition = QString("[%1] %2").arg(field.name, type.name);
  // Makes ab12 and AB12 the same patient in comparisons, in the primary key and in the indexes.
  // SQLite folds only the letters A to Z this way.
  if (field.name == "PatNo") definition += " COLLATE NOCASE";
  if (type.size > 0) {
    const QString range = type.allowsEmpty ? "<=" : "BETWEEN 1 AND";
    definition += QString(" CHECK (length([%1]) %2 %3)").arg(field.name, range).arg(type.size);
  }
  return definition;
}

void Create(Database& database, const Table& table) {
  const bool holdsPatients = table.name == "PatDetails";
  QStringList parts;
  for (const Field& field : table.fields) parts << Definition(field);
  // NOT NULL has to be said: SQLite otherwise accepts Null in a primary key that is not an
  // integer.
  if (holdsPatients) parts.first() += " NOT NULL CONSTRAINT PatNo PRIMARY KEY";
  if (!table.relation.isEmpty()) {
    parts << "CONSTRAINT " + table.relation + " FOREIGN KEY (PatNo) REFERENCES PatDetails (PatNo)";
  }
  database.Execute("CREATE TABLE " + table.name + " (\n  " + parts.join(",\n  ") + "\n)");
  // The primary key already gives PatDetails its index on PatNo.
  if (holdsPatients) return;

  // Index names are shared by the whole file, so each carries its table's.
  const QString moment =
      FieldNames(table.name).contains("TestDate") ? "TestDate, TestTime" : "DateofTest, TimeofTest";
  // Not unique, so one patient can have several rows of the same moment, which TestKey::twin tells
  // apart.
  database.Execute(QString("CREATE INDEX [%1.PatNo] ON %1 (PatNo, %2)").arg(table.name, moment));
}

QStringList StoredFieldNames(Database& database, const Table& table) {
  QStringList names;
  for (Statement row = database.Query("PRAGMA table_info(" + table.name + ')'); row.Next();) {
    // The name is the second column, so the column number before it has to be read past.
    row.Read<int>();
    names << row.Read<QString>();
  }
  return names;
}

void AddField(Database& database, const Table& table, Field field) {
  const bool isUserField = field.type.size == kUserFieldSize;
  // The column is added with BETWEEN 1 AND 20. Rows already present hold Null at that point, which
  // the CHECK lets through, and the next update fills them with "-".
  if (isUserField) field.type.allowsEmpty = false;
  database.Execute("ALTER TABLE " + table.name + " ADD COLUMN " + Definition(field));
  if (isUserField) database.Execute(QString("UPDATE %1 SET %2 = '-'").arg(table.name, field.name));
  if (field.name == "750Hz") {
    // Rows from before the field existed get an empty threshold instead of Null, and a Null at 125
    // Hz becomes empty as well. Other 125 Hz values stay.
    database.Execute("UPDATE " + table.name + " SET [750Hz] = '', [125Hz] = IFNULL([125Hz], '')");
  }
}

[[noreturn]] void RefuseAsForeign(const Database& database, const QString& missing) {
  throw Error(ErrorNumber::TableNotFound,
              "The file " + database.Path() + " is not a Mirelton database: it has no " + missing + '.');
}

}  // namespace

QStringList TableNames() {
  QStringList names;
  for (const Table& table : Tables()) names << table.name;
  return names;
}

// The name has to be one of TableNames(), in the same letter case.
QStringList FieldNames(const QString& table) {
  QStringList names;
  for (const Field& field : std::ranges::find(Tables(), table, &Table::name)->fields) names << field.name;
  return names;
}

void CreateTables(Database& database) {
  Transaction transaction(database);
  for (const Table& table : Tables()) Create(database, table);
  transaction.Commit();
}

void UpgradeTables(Database& database) {
  Transaction transaction(database);
  for (const Table& table : Tables()) {
    const QStringList stored = StoredFieldNames(database, table);
    if (stored.isEmpty()) {
      if (!table.missingInOlderFiles) RefuseAsForeign(database, "table " + table.name);
      // Create writes the whole current layout, so the new table's fields need no check.
      Create(database, table);
      continue;
    }
    for (const Field& field : table.fields) {
      // SQLite ignores case in column names, so adding a field that differs only in case would
      // fail as a duplicate.
      if (stored.contains(field.name, Qt::CaseInsensitive)) continue;
      if (!field.missingInOlderFiles) RefuseAsForeign(database, "field " + table.name + '.' + field.name);
      AddField(database, table, field);
    }
  }
  transaction.Commit();
}

}  // namespace selvanix::mirelton
