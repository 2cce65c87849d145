#pragma once

#include <QObject>

#include "instrument/records/fendra_command_line.h"
#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/exchange/instrument_replies.h"
#include "mirelton/exchange/kx470_port.h"
#include "mirelton/patients/register.h"
#include "platform/processes.h"
#include "platform/serial_port.h"

namespace selvanix::mirelton {

// Has Fendra work the audiometer, as a job. A test that comes back goes into the editor's new record, and is
// stored only when the user saves it. Failures are reported here.
class InstrumentRuns final : public QObject {
  Q_OBJECT

 public:
  enum class Run { Launch, Download };

  InstrumentRuns(const Services& services, const Settings& settings, AudiogramEditor& editor,
                 const Kx470Port& port, Launcher& launcher, SerialPort& rb470Port)
      : services_(services),
        settings_(settings),
        editor_(editor),
        port_(port),
        launcher_(launcher),
        rb470Port_(rb470Port) {}

  // For the record that is open. A stored test that is being edited is never changed.
  void LaunchorGet(Run run);

  // Hands the listed tests to an instrument that keeps records.
  void SendData(const Register& rows);

 signals:
  // Around a run for which the main window gets out of the way.
  void StepAside();
  void ComeBack();

  // The open record has been cancelled in favour of the instrument's own records.
  void RegisterReceived();

 private:
  QString FendraPath() const;
  bool RunAndWait(instrument::RunMode mode, int comPort);
  void CreatePrevValKX470() const;
  void ReleaseRb470Port();

  void Take(const InstrumentResults& results);
  void Take(RecordsWaiting);
  void Take(NoResults outcome);

  const Services services_;
  const Settings& settings_;
  AudiogramEditor& editor_;
  const Kx470Port& port_;
  Launcher& launcher_;
  SerialPort& rb470Port_;
};

}  // namespace selvanix::mirelton
