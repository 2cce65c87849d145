/*
 * Reads the two age tables and the band colours from the program folder into one ChartResources,
 * which later works out a patient's predictive band. Trouble with one file does not keep the
 * others from being read. A table that is missing or refused withholds the band if the settings
 * ask for it.
 */
#include "mirelton/audiometry/chart_resources.h"

#include "platform/text_files.h"

namespace selvanix::mirelton {
namespace {

constexpr auto kErrorContext = " (initialise:954)";

struct TableFile {
  Sex sex;
  const char* name;
  const char* whenMissing;
};

constexpr std::array<TableFile, 2> kTableFiles{{
    {Sex::Male, "agedistM.tbl", "Missing male age file"},
    {Sex::Female, "agedistF.tbl", "Missing female age file"},
}};

// False unless both files were read.
bool LoadAgeDistTables(const Services& services, PredictiveTable& table) {
  bool complete = true;
  for (const TableFile& file : kTableFiles) {
    const QString path = services.programFolder.File(file.name);
    if (CheckFileExists(path)) {
      QList<Error> notNumbers;
      // The &= keeps an earlier failure but still reads this file, as it does not short-circuit.
      // Values that are not numbers leave `complete` as it is.
      complete &= services.errors.Attempt(kErrorContext, [&] {
        notNumbers = table.Read(file.sex, file.name, ReadLines(path), services.prompts);
      });
      // Told here, once, rather than each time a chart is drawn without them.
      for (const Error& error : notNumbers) services.errors.Report(StandardErrorText(error, kErrorContext));
    } else {
      services.prompts.Tell(file.whenMissing, "Missing File");
      complete = false;
    }
  }
  return complete;
}

void LoadColourBands(const Services& services, BandColours& colours) {
  const QString path = services.programFolder.File(kColourBandsFile);
  if (!CheckFileExists(path)) return;
  // The colours are assigned only after parsing has returned, so an Error on the way leaves those
  // already there.
  services.errors.Attempt(kErrorContext, [&] { colours = ParseColourBands(ReadLines(path)); });
}

}  // namespace

PredictiveBand ChartResources::PredictiveBandFor(const ChartSettings& settings, Sex sex, QDate dateOfBirth,
                                                 QDate testDate) const {
  if (!settings.predictive || predictiveWithheld) return {};
  return predictiveTable.BandFor(sex, dateOfBirth, testDate);
}

ChartResources LoadChartResources(const Services& services, const ChartSettings& settings) {
  ChartResources resources;
  // The loading stands left of the && so that the tables are read even with the setting off, ready
  // for when it is switched on.
  resources.predictiveWithheld =
      !LoadAgeDistTables(services, resources.predictiveTable) && settings.predictive;
  LoadColourBands(services, resources.bandColours);
  return resources;
}

}  // namespace selvanix::mirelton
