#pragma once

#include <optional>

#include <QLocale>
#include <QString>

namespace selvanix {

// Major, minor and revision, as "5.5.106".
QString SuiteVersion();

// The four-part version stamped into one of the suite's executables.
std::optional<QString> FileVersion(const QString& path);

// The Windows identifier of a locale: exact for French and English, whose regions the suite tells
// apart, and 0 (neutral) for any other language.
int LocaleIdentifier(const QLocale& locale);

// The operating system's name and version, for the log.
QString GetWindowsVersion();

}  // namespace selvanix
