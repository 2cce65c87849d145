/*
 * Turns the settings file into a Settings value and back, as bare lines whose position is their
 * only meaning. LoadSettings passes the lines to ParseSettings, which fills in defaults, and
 * SaveSettings writes a full set. The database path gets the most care: it may be stored as a bare
 * name, which reading joins to the program folder again.
 */
#include "mirelton/core/settings.h"

#include <QFileInfo>

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/numbers.h"
#include "platform/serial_port.h"
#include "platform/text_files.h"
#include "platform/texts.h"

namespace selvanix::mirelton {
namespace {

constexpr auto kFileName = "mirelton5.ini";

// Positions counted from 0. The list in SaveSettings has to keep this order, or a value is read
// back as another setting.
enum Line {
  DatabaseLine,
  SchemesLine,
  PortLine,
  SeriesLine,
  LinkLine,
  BandLine,
  PrintBandLine,
  PredictiveLine
};

QString ParseDatabasePath(const QString& line, const Folder& programFolder) {
  // The empty line that a missing file gives also ends here.
  if (!IsDatabasePath(line)) return programFolder.File("mirelton5.mdb");
  return HasFolder(line) ? line : programFolder.File(line);
}

// A path with letters that the file's code page lacks would be read back as another path.
QString FormatDatabasePath(const QString& path, const Folder& programFolder) {
  const QString name = QFileInfo(path).fileName();
  // A path that fits is written in full. One that does not fit shrinks to its name if it lies
  // directly in the program folder, since ParseDatabasePath can rebuild it from there.
  const QString line = FitsAnsi(path) || programFolder.File(name) != path ? path : name;
  if (!FitsAnsi(line))
    throw Error(ErrorNumber::PathNotFound, "The settings file cannot hold the path " + path);
  return line;
}

int ParsePort(const QString& line) { return line == "-" ? 0 : RoundHalfEven(RequireNumber(line)); }

}  // namespace

Rb470Series Rb470Settings::Series() const {
  for (const Rb470Series series : kRb470Series) {
    if (EqualsIgnoringCase(modelCode, QString(kRb470ModelCodes[series]))) return series;
  }
  return Rb470Series::S3;
}

// S1 has a conversion file of its own; S3, S4 and S5 share the other.
QString ConversionFileName(Rb470Series series) {
  return series == Rb470Series::S1 ? "rb470_1.cvt" : "rb470_3.cvt";
}

bool IsDatabasePath(const QString& path) { return path.contains(".mdb", Qt::CaseInsensitive); }

Settings ParseSettings(const QStringList& lines, const Folder& programFolder) {
  Settings settings;
  settings.databasePath = ParseDatabasePath(lines.value(DatabaseLine), programFolder);
  settings.categorisationSchemes = lines.value(SchemesLine);
  settings.rb470.comPort = ParsePort(lines.value(PortLine, "-"));
  // The default S5 applies only when the line is absent. A line that is present but empty matches
  // no code, so Series() gives S3.
  settings.rb470.modelCode = lines.value(SeriesLine, settings.rb470.modelCode);
  settings.kx470Link = lines.value(LinkLine, settings.kx470Link);
  settings.chart = {.bands = EqualsIgnoringCase(lines.value(BandLine), u"BANDON"),
                    .printBands = EqualsIgnoringCase(lines.value(PrintBandLine), u"PRINTBANDON"),
                    .predictive = EqualsIgnoringCase(lines.value(PredictiveLine), u"PREDICTIVEON")};
  return settings;
}

Settings LoadSettings(const Folder& programFolder) {
  return ParseSettings(ReadLinesIfPresent(programFolder.File(kFileName)), programFolder);
}

void SaveSettings(const Settings& settings, const Folder& programFolder) {
  const Rb470Settings& rb470 = settings.rb470;
  // A port outside 1 to kLastComPort is written as "-", which ParsePort reads back as 0.
  const bool hasPort = rb470.comPort >= 1 && rb470.comPort <= kLastComPort;
  WriteLines(programFolder.File(kFileName), {
                                                FormatDatabasePath(settings.databasePath, programFolder),
                                                settings.categorisationSchemes,
                                                hasPort ? QString::number(rb470.comPort) : "-",
                                                rb470.modelCode.isEmpty() ? "S5" : rb470.modelCode.trimmed(),
                                                settings.kx470Link,
                                                settings.chart.bands ? "BANDON" : "BANDOFF",
                                                settings.chart.printBands ? "PRINTBANDON" : "PRINTBANDOFF",
                                                settings.chart.predictive ? "PREDICTIVEON" : "PREDICTIVEOFF",
                                            });
}

}  // namespace selvanix::mirelton
