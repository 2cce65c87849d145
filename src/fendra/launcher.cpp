/*
 * Settles the COM port, runs the whole job on it through IdentifyAndDispatch and afterwards stores
 * the port for the next run.
 */
#include "fendra/launcher.h"

#include "fendra/dispatch.h"
#include "fendra/reports.h"
#include "platform/ini_file.h"

namespace selvanix::fendra {
namespace {

constexpr char kSettingsFile[] = "selvanix.INI";
constexpr char kSection[] = "COMMS";
constexpr char kPortKey[] = "PORT";

int ReadDefaultPort(const QString& path) {
  try {
    // A missing entry and a file that cannot be loaded both lead to kUsbOnly. Only the low byte of
    // the number counts, so 259 is read as 3.
    return IniFile::Load(path).Number(kSection, kPortKey, instrument::kUsbOnly) & 0xFF;
  } catch (const Error&) {
    return instrument::kUsbOnly;
  }
}

// The file is read anew, because the instrument program keeps its own sections in it.
void WriteDefaultPort(const QString& path, int comPort) {
  IniFile settings = IniFile::Load(path);
  settings.SetNumber(kSection, kPortKey, comPort);
  settings.Save(path);
}

}  // namespace

void RunLauncher(const Run& run, const Folder& windowsFolder) {
  // The argument of value_or is evaluated in any case, so the settings file is read even when the
  // command line names a port.
  const int comPort = run.commandLine.ComPort().value_or(ReadDefaultPort(windowsFolder.File(kSettingsFile)));
  IdentifyAndDispatch(run, comPort);
  try {
    WriteDefaultPort(windowsFolder.File(kSettingsFile), comPort);
  } catch (const Error&) {
    ShowFileError(run.prompts, kSettingsFile);
  }
}

}  // namespace selvanix::fendra
