#include "mirelton/patients/register_export.h"

#include "mirelton/core/file_choices.h"
#include "mirelton/patients/address_history.h"
#include "mirelton/patients/details_columns.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {
namespace {

QString ColumnLine(Side side, const QStringList& resultHeadings) {
  QStringList headings;
  for (const DetailsColumn& column : DetailsColumns(side)) headings << column.heading;
  return (headings + resultHeadings).join(',');
}

void AddDetails(CsvWriter& writer, Database& database, Side side, const TestKey& key) {
  const TestDetails test = ReadTestDetails(database, side, key);
  DetailsEntry details;
  details.SetPatient(ReadPatient(database, key.patNo));
  details.SetTest(test);
  details.SetAddress(ReadAddress(database, key));
  details[Field::ServiceLength] = test.employment.serviceLengthText;

  for (const DetailsColumn& column : DetailsColumns(side)) {
    if (column.field == Field::Categorisation) {
      writer.AddQuoted(details[*column.field]);
    } else {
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
    for (int row = 0; row < rows.RecordCount(); ++row) {
      const TestKey key = rows.RowAt(row).key;
      AddDetails(writer, services.database, rows.GetSide(), key);
      layout.addResults(writer, key);
      writer.EndLine();
    }
    writer.Commit();
    if (rows.RecordCount() == 0) services.prompts.Tell("No data available to export", strings::kErrorTitle);
  });
}

}  // namespace selvanix::mirelton
