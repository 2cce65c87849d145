#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "instrument/records/record_thresholds.h"

namespace selvanix::instrument {

// Any letter that is not named here means what Download does.
enum class RunMode : char {
  None = '\0',
  Download = '0',
  RecordDownload = 'P',
  RecordDownloadAfterAsking = 'Q',
  AlternativeRecordDownload = 'R',
  LaunchTest = 'S',          // the previous test is in prev.tmp
  TestWithThresholds = 'T',  // for this and the next two it is in the command line
  LaunchTestWithThresholds = 'U',
  SecondUnitTest = 'V',
  Identify = 'W',
  SendRegister = 'X',
};

// The port number that stands for no COM port at all.
inline constexpr int kUsbOnly = 0;

// The one argument that Mirelton gives Fendra, and Fendra hands on to the instrument program: a mode letter,
// a port character, an option character, and at most 45 characters in all.
class FendraCommandLine {
 public:
  explicit FendraCommandLine(const QString& text = {});
  FendraCommandLine(RunMode mode, int comPort);

  // What follows the program's name, however a shell has split it.
  static FendraCommandLine FromArguments(int argc, const char* const* argv);

  QString Text() const;

  RunMode Mode() const { return static_cast<RunMode>(At(0)); }

  // Nothing when the command line leaves the port to the settings.
  std::optional<int> ComPort() const;

  bool SuppressesErrorDialog() const { return HasOption(1); }
  bool AsksForPreviousFile() const { return HasOption(2); }

  // The previous test of the modes 'T' to 'V', a character for each threshold, without 125 and 750 Hz.
  RecordThresholds PreviousThresholds() const;

 private:
  // 0 past the end.
  signed char At(qsizetype position) const;
  bool HasOption(int bit) const;
  EarThresholds ThresholdsFrom(qsizetype position) const;

  QByteArray bytes_;
};

}  // namespace selvanix::instrument
