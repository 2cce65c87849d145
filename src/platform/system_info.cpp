/*
 * Reports versions and locale numbers: the suite's version is compiled in, an executable's is
 * found by searching its bytes for a stamp, and a locale's number comes from a fixed table.
 */
#include "platform/system_info.h"

#include <QRegularExpression>
#include <QSysInfo>

#include "platform/error.h"
#include "platform/files.h"

namespace selvanix {

QString SuiteVersion() { return SUITE_VERSION; }

std::optional<QString> FileVersion(const QString& path) {
  try {
    const QRegularExpression stamp(R"(@\(#\)FileVersion (\d+\.\d+\.\d+\.\d+))");
    // Latin-1 gives one character for each byte, so a binary file can be searched as text. The
    // first stamp counts, and a file that cannot be read gives the same empty result as one
    // without a stamp.
    const QRegularExpressionMatch match = stamp.match(QString::fromLatin1(ReadFile(path)));
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
  } catch (const Error&) {
    return std::nullopt;
  }
}

int LocaleIdentifier(const QLocale& locale) {
  static constexpr struct {
    QLocale::Language language;
    QLocale::Territory territory;
    int identifier;
  } kLocales[] = {
      {QLocale::French, QLocale::France, 1036},        {QLocale::French, QLocale::Belgium, 2060},
      {QLocale::French, QLocale::Canada, 3084},        {QLocale::French, QLocale::Switzerland, 4108},
      {QLocale::French, QLocale::Luxembourg, 5132},    {QLocale::French, QLocale::Monaco, 6156},
      {QLocale::English, QLocale::UnitedStates, 1033}, {QLocale::English, QLocale::UnitedKingdom, 2057},
  };
  for (const auto& known : kLocales) {
    // Language and territory must both match: French in Canada gives 3084, French in an unlisted
    // territory 0.
    if (known.language == locale.language() && known.territory == locale.territory()) return known.identifier;
  }
  return 0;
}

QString GetWindowsVersion() {
  return QSysInfo::prettyProductName() + ' ' + QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion();
}

}  // namespace selvanix
