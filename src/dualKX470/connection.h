#pragma once

#include <QObject>

#include "dualKX470/audiometer.h"
#include "dualKX470/environment.h"

namespace selvanix::kx470 {

// Opens the link and identifies the instrument: it gives its serial number, is sent the session code for
// that number, and answers with its calibration date and model. Only then does it take tests.
class Connection final : public QObject {
  Q_OBJECT

 public:
  Connection(const Environment& environment, ProgramState& state, Audiometer& audiometer)
      : environment_(environment), state_(state), audiometer_(audiometer) {}

  // A single USB instrument, or else the COM port of the settings.
  [[nodiscard]] bool OpenLink();

  // Wakes the instrument with a request whose reply is thrown away.
  void StartProbe();

  // Asks the operator first. With `startAfterConnect`, ReadyForTest() follows a sound identification.
  void ConnectInstrument(bool startAfterConnect);

  void Tick();

  // Drops an exchange that is under way.
  void Cancel();

  bool IsIdentified() const { return instrumentIdentified_; }

  // The next test identifies the instrument again.
  void Forget() { instrumentIdentified_ = false; }

  // "USB", "com2", or empty while the link is closed.
  QString LinkText() const;

 signals:
  void Changed();
  void ReadyForTest();

 private:
  enum class Step { Idle, Probe, Marker, SerialNumber, SessionReply };

  bool AskOperator();
  void Enter(Step step);
  void DropMarker();
  void AnswerSerialNumber();
  void TakeSessionReply();
  void TakeIdentity(const QByteArray& reply);
  void Fail(const QString& text, const QString& title = {});

  const Environment& environment_;
  ProgramState& state_;
  Audiometer& audiometer_;
  int openedPort_ = 0;
  Step step_ = Step::Idle;
  int replyWaitTicks_ = 0;
  QByteArray reply_;
  bool instrumentIdentified_ = false;
  bool startAfterConnect_ = false;
};

}  // namespace selvanix::kx470
