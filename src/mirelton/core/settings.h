#pragma once

#include <QStringList>

#include "platform/clock.h"
#include "platform/enum_array.h"
#include "platform/folders.h"

namespace selvanix::mirelton {

enum class Rb470Series { S3, S1, S4, S5 };
inline constexpr auto kRb470Series = EnumValues<Rb470Series, 4>();
inline constexpr EnumArray<Rb470Series, const char*, kRb470Series.size()> kRb470ModelCodes{
    {"S3", "S1", "S4", "S5"}};

// Series S4 and S5 send their tests when their own user says so. S1 and S3 must be asked.
constexpr bool PushesRecords(Rb470Series series) {
  return series == Rb470Series::S4 || series == Rb470Series::S5;
}

QString ConversionFileName(Rb470Series series);

struct Rb470Settings {
  int comPort = 0;  // 0 for none
  QString modelCode = "S5";
  Milliseconds gap{500};  // between exported records; not kept in the settings file

  // A code that is not known means S3.
  Rb470Series Series() const;
  QString ConversionFile() const { return ConversionFileName(Series()); }
};

struct ChartSettings {
  bool bands = false;
  bool printBands = false;
  bool predictive = false;
};

// What mirelton5.ini holds: eight lines without keys, known by their position.
struct Settings {
  QString databasePath;  // the file that the next start opens
  QString categorisationSchemes;
  Rb470Settings rb470;
  QString kx470Link = "KX470,USB";  // or "KX470,COM," and the port number
  ChartSettings chart;
};

// A first line that is no such path is passed over for the default file.
bool IsDatabasePath(const QString& path);

// A missing line takes its default. Throws Error for a port that is no number.
Settings ParseSettings(const QStringList& lines, const Folder& programFolder);

// Both throw Error when they fail. A missing file gives the defaults.
Settings LoadSettings(const Folder& programFolder);
void SaveSettings(const Settings& settings, const Folder& programFolder);

}  // namespace selvanix::mirelton
