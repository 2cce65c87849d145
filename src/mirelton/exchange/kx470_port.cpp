/*
 * Keeps the port text in step with the settings and the instrument program's ini file.
 * GetKX470Port prefers the file, then the number in the settings, and ends at USB when neither
 * helps. SavePortSetting rewrites the file first because that step can throw, and only then
 * changes the settings and the text.
 */
#include "mirelton/exchange/kx470_port.h"

#include <algorithm>

#include "instrument/records/fendra_command_line.h"
#include "instrument/records/file_names.h"
#include "platform/numbers.h"
#include "platform/text_files.h"

namespace selvanix::mirelton {
namespace {

constexpr QLatin1String kPortKey("PORT=");
constexpr QLatin1String kComMark("COM,");

QString IniPath() { return WindowsFolder().File(instrument::kKX470SettingsFile); }

bool IsPortLine(const QString& line) { return line.startsWith(kPortKey, Qt::CaseInsensitive); }

void RewritePortLine(const QString& number) {
  QStringList lines = ReadLinesIfPresent(IniPath());
  const auto section = std::ranges::find_if(
      lines, [](const QString& line) { return line.contains("[KX470]", Qt::CaseInsensitive); });
  // A missing file yields no section either, so this return also keeps it from being created.
  if (section == lines.end()) return;

  // Only the text after the key is replaced, so its spelling stays: "Port=3" becomes "Port=7".
  if (const auto line = std::ranges::find_if(lines, IsPortLine); line != lines.end()) {
    *line = line->left(kPortKey.size()) + number;
  } else {
    lines.insert(section + 1, kPortKey + number);
  }
  WriteLines(IniPath(), lines << QString());
}

}  // namespace

Kx470Port::Kx470Port(const Services& services, Settings& settings)
    : services_(services), settings_(settings) {
  if (settings_.kx470Link.contains("COM", Qt::CaseInsensitive)) text_ = GetKX470Port();
}

int Kx470Port::ComPort() const {
  constexpr int kHighestWithCharacter = 94;
  const int number = RoundHalfEven(LeadingNumber(text_));
  // Port 94 is passed on, but 95, zero or a negative number becomes kUsbOnly.
  return number > 0 && number <= kHighestWithCharacter ? number : instrument::kUsbOnly;
}

void Kx470Port::Refresh() {
  text_ = settings_.kx470Link.contains("USB", Qt::CaseInsensitive) ? kUsb : GetKX470Port();
}

void Kx470Port::SavePortSetting(const QString& portText) {
  const bool isUsb = portText == kUsb;
  RewritePortLine(isUsb ? QString() : portText);
  settings_.kx470Link = isUsb ? "KX470,USB" : "KX470,COM," + portText;
  text_ = portText;
}

QString Kx470Port::GetKX470Port() const try {
  if (CheckFileExists(IniPath())) {
    const QStringList lines = ReadLines(IniPath());
    const auto line = std::ranges::find_if(lines, IsPortLine);
    // A key with nothing after it means USB, which is how SavePortSetting writes that choice.
    return line == lines.end() || line->size() == kPortKey.size() ? kUsb : line->sliced(kPortKey.size());
  }
  const qsizetype mark = settings_.kx470Link.indexOf(kComMark, 0, Qt::CaseInsensitive);
  // From "KX470,COM,3" this takes "3".
  if (mark >= 0) return settings_.kx470Link.sliced(mark + kComMark.size());
  services_.prompts.Tell(strings::kChangeComPort, strings::kErrorTitle);
  return kUsb;
} catch (const Error& error) {
  const QString text = StandardErrorText(error, " (getkx470port:954)");
  // The standard opening is cut off by its length, so the text must begin with it.
  services_.errors.Report("Warning " + text.sliced(QString(strings::kErrorOccurred).size()), "Warning");
  return kUsb;
}

}  // namespace selvanix::mirelton
