#pragma once

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "instrument/records/record_thresholds.h"
#include "support/instruments/listener.h"
#include "support/instruments/simulated_instrument.h"

namespace selvanix {

// A USB serial number that marks an instrument as an audiometer.
inline constexpr char kAudiometerUsbSerialNumber[] = "AASEL10";

// A KX470 with a listener. It answers Fendra's identification and download, and all that the KX470 program
// asks. It sounds a tone only after it has been given its session code.
class SimulatedAudiometer final : public SimulatedInstrument {
 public:
  Listener listener;

  int serialNumber = 4660;
  int calibrationDateWord = 5 << 11 | 11 << 7 | 14;  // 5/12/2014
  int transducerCode = 1;                            // TDH39
  bool hasBekesy = true;                             // without it, it is a KX430
  bool onUsb = false;                                // where it gives another model code
  bool switchedOn = true;
  bool acceptsSessionCode = true;
  bool reportsSwitchStillPressed = false;  // after a response, which makes the PC wait a moment

  // What its operator has measured by hand: the readings on its display, which are also its last result, and
  // those in its numbered stores.
  instrument::RecordThresholds readings;
  std::map<int, instrument::RecordThresholds> stores;

  // Its next reply in a test asks the PC to pause.
  void PressPause() { pausePressed_ = true; }

  // Each at the level that was sounded, which the normal output range holds to 80 dB.
  const std::vector<Tone>& Tones() const { return tones_; }

  // Each at the level that it started from.
  const std::vector<Tone>& BekesyRuns() const { return bekesyRuns_; }

  bool IsRangeExtended() const { return rangeExtended_; }

 private:
  void OnByte(quint8 byte) override;
  void OnTime() override;
  void OnCommand();
  void OnParameter(quint8 byte);
  void OnKey(quint8 key);
  bool ExpectsData() const;

  QByteArray Identity() const;
  QByteArray SessionReply() const;
  void SoundTone();
  void StartBekesyRun();
  void ReportResponse();
  void ReportTrace();

  // The frame being received.
  QByteArray frame_;
  bool leadSeen_ = false;

  bool unlocked_ = false;
  bool pausePressed_ = false;
  bool rangeExtended_ = false;
  bool responded_ = false;
  Tone dialled_;
  std::vector<Tone> tones_;
  std::vector<Tone> bekesyRuns_;

  std::deque<char> traceToCome_;
  QByteArray traceRecorded_;
  Milliseconds nextTurn_{0};
};

}  // namespace selvanix
