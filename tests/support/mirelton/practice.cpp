/*
 * Stores tests by driving the editors themselves, and reads the tables back as text. Each Add
 * function runs BeginTest, then the caller's `change`, then SaveTest, so `change` can override any
 * default. Dump reads each table through Rows.
 */
#include "support/mirelton/practice.h"

#include "mirelton/core/database_file.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {
namespace {

void BeginTest(const Services& services, RecordEditor& editor, const QString& patNo, const QString& date) {
  DetailsEntry& details = editor.Details();
  if (FindPatient(services.database, patNo)) {
    editor.BeginNewTest(patNo);
  } else {
    editor.BeginNewPatient();
    // Number "7" gives the surname "Surname7". A known patient skips this block, so only the
    // test's date and time are set here.
    details[Field::PatNo] = patNo;
    details[Field::Surname] = "Surname" + patNo;
    details[Field::Forenames] = "Alex";
    details[Field::DateOfBirth] = "01/01/1980";
    details.sex = Sex::Male;
  }
  details[Field::TestDate] = date;
  details[Field::TestTime] = "09:00:00";
}

// The key arrives through the signal, so the connection must come before Save. The lambda writes
// to a local variable, so the editor must not save again after this returns.
TestKey SaveTest(RecordEditor& editor) {
  TestKey key;
  QObject::connect(&editor, &RecordEditor::Saved, [&key](const TestKey& saved) { key = saved; });
  EXPECT_TRUE(editor.Save());
  return key;
}

}  // namespace

TestKey AddAudiogram(const Services& services, const Settings& settings, const QString& patNo,
                     const QString& date, int level, const std::function<void(AudiogramEditor&)>& change) {
  AudiogramEditor editor(services, settings, Driver::Job);
  BeginTest(services, editor, patNo, date);
  for (auto& ear : editor.Results().thresholds) ear.fill(QString::number(level));
  if (change) change(editor);
  return SaveTest(editor);
}

TestKey AddVisionTest(const Services& services, const QString& patNo, const QString& date,
                      const std::function<void(VisionEditor&)>& change) {
  VisionEditor editor(services, Driver::Job);
  BeginTest(services, editor, patNo, date);
  if (change) change(editor);
  return SaveTest(editor);
}

QStringList Rows(Database& database, const QString& fields, const QString& from) {
  QStringList rows;
  for (Statement row = database.Query("SELECT " + fields + " FROM " + from); row.Next();) {
    QStringList values;
    // Columns are counted by commas: "PatNo,Surname" has one, so two values are read. A comma
    // inside a function call would count as well.
    for (qsizetype i = 0; i <= fields.count(','); ++i) values << row.Read<QString>();
    rows << values.join('|');
  }
  return rows;
}

QStringList Dump(Database& database, const QString& patNo) {
  QStringList dump;
  for (const QString& table : TableNames()) {
    for (const QString& row :
         Rows(database, '[' + FieldNames(table).join("],[") + ']', table + " ORDER BY rowid")) {
      // The separator is part of the match, so patient "1" does not also bring in the rows of
      // "12".
      if (patNo.isEmpty() || row.startsWith(patNo + '|')) dump << table + ": " + row;
    }
  }
  return dump;
}

void StoreARowThatNoCopyTakes(Database& database) {
  // SQLite skips CHECK constraints while this is on, which lets the empty number in.
  database.Execute("PRAGMA ignore_check_constraints = ON");
  database.Execute("INSERT INTO PatDetails (PatNo) VALUES ('')");
  database.Execute("PRAGMA ignore_check_constraints = OFF");
}

Practice::Practice() { CreateNewDatabase(database, settings.databasePath); }

}  // namespace selvanix::mirelton
