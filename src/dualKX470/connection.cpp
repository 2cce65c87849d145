/*
 * Runs the identification exchange with the instrument, polled from Tick(). A request brings a
 * marker and a serial number, the session code derived from that number is sent back, and the
 * final reply gives serial number, calibration and model. Each step takes only bytes that have
 * arrived, and a tick count bounds the wait. Success fills the shared record and settings and may
 * start a test, while failure returns to Idle and forgets the instrument.
 */
#include "dualKX470/connection.h"

#include "dualKX470/session_code.h"
#include "instrument/link/calibration_date.h"

namespace selvanix::kx470 {
namespace {

constexpr int kMostIdentificationTicks = 50;
constexpr int kMostSessionTicks = 100;

constexpr int kMarker = 0xFE;
constexpr qsizetype kShortestIdentification = 4;
constexpr qsizetype kSessionReplySize = 7;
constexpr int kModelBit = 0x10;

// High byte first: bytes 1 and 2 give 258. The caller makes sure that both are there.
int WordAt(const QByteArray& reply, qsizetype index) {
  return ByteAt(reply, index) * 256 + ByteAt(reply, index + 1);
}

QString RefusalCaption(const QByteArray& reply) {
  QString caption = "%1  %2  %3  %4  %5 %6";
  // Each arg() fills the lowest numbered place left, so six passes put bytes 0 to 5 in order, in
  // hexadecimal.
  for (qsizetype i = 0; i < 6; ++i) caption = caption.arg(ByteAt(reply, i), 0, 16);
  return caption;
}

}  // namespace

bool Connection::OpenLink() {
  // Kept for LinkText(), since the port in the settings can be edited later.
  openedPort_ = state_.settings.linkPortNumber;
  const instrument::LinkSettings settings{.comPort = openedPort_,
                                          .comBaudRate = instrument::kAudiometerBaudRate};
  if (!environment_.link.OpenKX470Link(instrument::LinkRoute::UsbThenComPort, settings)) return false;
  audiometer_.Purge();
  emit Changed();
  return true;
}

void Connection::StartProbe() {
  audiometer_.RequestIdentification();
  Enter(Step::Probe);
}

void Connection::ConnectInstrument(bool startAfterConnect) {
  if (!AskOperator()) return;
  // An earlier wish to start a test survives a call without one.
  startAfterConnect_ |= startAfterConnect;
  // A probe may still be under way, and its reply must not pass for this one.
  audiometer_.Purge();
  audiometer_.RequestIdentification();
  Enter(Step::Marker);
  state_.indicators.status = Status::Connecting;
  emit Changed();
}

// Only a No in database mode stops the connection. Closing the reference dialog keeps the old
// reference and goes on, and a settings file that can't be read leaves just the current reference
// to offer.
bool Connection::AskOperator() {
  Prompts& prompts = environment_.prompts;
  if (state_.databaseMode) {
    const bool agreed = prompts.AskYesNo("Run Test?", "Mirelton");
    if (!agreed) startAfterConnect_ = false;
    return agreed;
  }

  QString& examinerReference = state_.record.examinerReference;
  QStringList known;
  TryFile(prompts, "accessing", kSettingsFile, [&] { known = environment_.settingsFile.Operators(); });
  if (!examinerReference.isEmpty() && !known.contains(examinerReference)) known.prepend(examinerReference);
  if (const auto chosen = environment_.dialogs.AskExaminerReference(known)) {
    examinerReference = *chosen;
    TryFile(prompts, "accessing", kSettingsFile,
            [&] { environment_.settingsFile.RememberOperator(*chosen); });
  }
  return true;
}

void Connection::Tick() {
  if (step_ == Step::Idle) return;
  // The marker and the serial number share one limit of 50 ticks, because DropMarker() changes the
  // step without resetting the count.
  const bool timedOut =
      ++replyWaitTicks_ > (step_ == Step::SessionReply ? kMostSessionTicks : kMostIdentificationTicks);
  if (step_ == Step::Probe) {
    if (!timedOut) return;
    audiometer_.Purge();
    Enter(Step::Idle);
  } else if (timedOut) {
    Fail("No Instrument found!");
  } else if (step_ == Step::Marker) {
    DropMarker();
  } else if (step_ == Step::SerialNumber) {
    AnswerSerialNumber();
  } else {
    TakeSessionReply();
  }
}

void Connection::Cancel() {
  Enter(Step::Idle);
  startAfterConnect_ = false;
  state_.indicators.status = Status::Idle;
  emit Changed();
}

QString Connection::LinkText() const {
  if (!environment_.link.IsOpen()) return {};
  return environment_.link.IsUsb() ? "USB" : "com" + QString::number(openedPort_);
}

void Connection::Enter(Step step) {
  step_ = step;
  replyWaitTicks_ = 0;
}

// The marker may come after one stray byte.
void Connection::DropMarker() {
  const std::optional<QByteArray> lead = audiometer_.ReadIfWaiting(2);
  if (!lead) return;
  // When the marker comes first, the second byte already belongs to the serial number and is kept.
  // Otherwise both bytes are dropped.
  reply_ = ByteAt(*lead, 0) == kMarker ? lead->mid(1) : QByteArray();
  step_ = Step::SerialNumber;
}

void Connection::AnswerSerialNumber() {
  reply_ += audiometer_.ReadWaiting();
  if (reply_.size() < kShortestIdentification) return;
  // Bytes trailing the serial number must go before the code is sent, or they would count towards
  // the seven of the session reply.
  audiometer_.Purge();
  audiometer_.SendSessionCode(DeriveSessionCode(WordAt(reply_, 0)));
  Enter(Step::SessionReply);
}

void Connection::TakeSessionReply() {
  const std::optional<QByteArray> reply = audiometer_.ReadIfWaiting(kSessionReplySize);
  if (!reply) return;
  // A serial number of zero is the refusal.
  if (WordAt(*reply, 2) == 0) {
    Fail("Wrong Password!", RefusalCaption(*reply));
  } else {
    TakeIdentity(*reply);
  }
}

void Connection::TakeIdentity(const QByteArray& reply) {
  const instrument::CalibrationDate calibration(WordAt(reply, 4));
  instrumentIdentified_ = true;
  state_.record.instrumentSerial = WordAt(reply, 2);
  state_.record.calibrationDateText = calibration.Text();
  // The chosen test type stays, a Bekesy test on a KX430 too. No test runs while the instrument is
  // identified, so none has to become another kind.
  state_.settings.instrumentModel = (ByteAt(reply, 6) & kModelBit) ? Model::KX470 : Model::KX430;

  // Cancel() clears the flag, so it is copied first.
  const bool startTest = startAfterConnect_;
  Cancel();
  // The instrument stays identified even then, but no test starts by itself.
  if (!calibration.IsValid()) {
    environment_.prompts.Tell("Invalid instrument Calibration!");
  } else if (startTest) {
    emit ReadyForTest();
  }
}

void Connection::Fail(const QString& text, const QString& title) {
  // All state is settled before the message appears, so a tick that comes while it is open finds
  // Idle. The purge afterwards also drops what arrived meanwhile.
  Forget();
  Cancel();
  environment_.prompts.Tell(text, title);
  audiometer_.Purge();
}

}  // namespace selvanix::kx470
