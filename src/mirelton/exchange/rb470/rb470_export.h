#pragma once

#include <optional>

#include <QStringList>

#include "mirelton/exchange/rb470/export_buffer.h"
#include "mirelton/exchange/rb470/rb470_link.h"

namespace selvanix::mirelton {

// Sends the tests that a register lists. Nothing is read back: fixed pauses are the only pacing. Both runs
// are jobs, and report their own failures.
class Rb470Export final : public QObject {
  Q_OBJECT

 public:
  enum class Erase { No, Yes };

  Rb470Export(const Services& services, Rb470Link& link, const Register& tests)
      : services_(services), link_(link), tests_(tests) {}

  // Over a link that is open for sending, and closed afterwards. Gives the number of records sent, or
  // nothing after a failure. The user is told at the end of the tests whose records were not sent whole.
  std::optional<int> Send(Erase erase);

  // Ends the sending after the present record, and forestalls an erase that has not been sent yet.
  void Stop() { stopRequested_ = true; }

  // The lines that would be sent, without their line ends. Nothing after a failure.
  std::optional<QStringList> DisplayBuffer();

 signals:
  void Buffered(int count);
  void Sent(int count);

 private:
  QStringList BuildLines(const QString& context);
  int SendLines(const QStringList& lines, Erase erase);
  void SendCommand(const QString& command);

  const Services services_;
  Rb470Link& link_;
  const Register& tests_;
  bool stopRequested_ = false;
  QList<TestKey> untold_;  // of the lines built last, told of once they have been sent
};

}  // namespace selvanix::mirelton
