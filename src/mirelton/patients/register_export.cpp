/*
 * Writes a register to a CSV file: the layout's tag, a line of column names, then a line for each
 * listed row. For each row the key is settled first, then AddDetails writes the details columns
 * and the layout's addResults the side's results. Tests that cannot be told apart are gathered on
 * the way and reported together once the file is committed.
 */
#include "mirelton/patients/register_export.h"

#include "mirelton/core/file_choices.h"
#include "mirelton/patients/address_history.h"
#include "mirelton/patients/details_columns.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {
namespace {

// The names follow DetailsColumns, as the cells of AddDetails do. The import reads cells by
// position, so the two must keep the same order.
QString ColumnLine(Side side, const QStringList& resultHeadings) {
  QStringList headings;
  for (const DetailsColumn& column : DetailsColumns(side)) headings << column.heading;
  return (headings + resultHeadings).join(',');
}

// Nothing of a test's details where they might be another's.
void AddDetails(CsvWriter& writer, Database& database, Side side, const TestKey& key, bool isToldApart) {
  // The bare key still carries the moment, so date and time are written even when the rest stays
  // blank.
  const TestDetails test = isToldApart ? ReadTestDetails(database, side, key) : TestDetails{.key = key};
  DetailsEntry details;
  details.SetPatient(ReadPatient(database, key.patNo));
  details.SetTest(test);
  details.SetAddress(ReadAddress(database, key));
  // Set after SetTest, so that the stored text is what the file gets.
  details[Field::ServiceLength] = test.employment.serviceLengthText;

  for (const DetailsColumn& column : DetailsColumns(side)) {
    if (column.field == Field::Categorisation) {
      writer.AddQuoted(details[*column.field]);
    } else {
      // The column without a field is the sex, which the import likewise treats apart.
      writer.Add(column.field ? details[*column.field] : SexText(details.sex));
    }
  }
}

}  // namespace

std::optional<QString> ChooseExportFile(const Services& services, const QString& fileName) {
  return ChooseFileToWrite(services, {.title = "Export",
                                      .folder = services.programFolder.Path(),
                                      .fileName = fileName,
                                      .defaultSuffix = "csv"});
}

bool ExportRegisterAsCSV(const Services& services, const Register& rows, const RegisterFileLayout& layout,
                         const QString& path) {
  return services.errors.Attempt(" (exportregisterascsv:954)", [&] {
    CsvWriter writer(path);
    writer.WriteLine(layout.tag);
    writer.WriteLine(ColumnLine(rows.GetSide(), layout.resultHeadings));
    QList<TestKey> untold;
    for (int row = 0; row < rows.RecordCount(); ++row) {
      TestKey key = rows.RowAt(row).key;
      const MomentRows momentRows = ReadMomentRows(services.database, rows.GetSide(), key.patNo, key.moment);
      // A patient listed without details comes with twin -1. The key must be settled before
      // AddDetails and addResults, which both look up the test by it.
      key.twin = momentRows.ListedTwin(key.twin);
      AddDetails(writer, services.database, rows.GetSide(), key, momentRows.AreToldApart());
      layout.addResults(writer, key, momentRows);
      writer.EndLine();
      NoteUntoldTest(untold, key, momentRows);
    }
    // Committed before any message, so an empty register still leaves a file with its two heading
    // lines, and the report of untold tests does not undo the export.
    writer.Commit();
    if (rows.RecordCount() == 0) services.prompts.Tell("No data available to export", strings::kErrorTitle);
    if (!untold.isEmpty()) {
      constexpr auto kWritten =
          "Their lines in the file give only the patient's own columns, the address, and the date and time "
          "of "
          "the test.";
      services.errors.Report(UntoldTests(untold, kWritten).Description(), "Export");
    }
  });
}

}  // namespace selvanix::mirelton
