#pragma once

#include <initializer_list>
#include <optional>

#include <QByteArray>

#include "dualKX470/channels.h"
#include "instrument/link/link.h"
#include "platform/clock.h"

namespace selvanix::kx470 {

// Every exchange with the instrument advances one step at each tick, and no step waits for bytes.
inline constexpr Milliseconds kTick{100};
inline constexpr Milliseconds kToneDuration{1500};

// The commands that the instrument understands, each sent as one frame.
class Audiometer {
 public:
  explicit Audiometer(instrument::Link& link) : link_(link) {}

  void RequestIdentification();
  void SendSessionCode(int sessionCode);

  // Both carry the session code that was sent last.
  void SendStart();
  void SendSingleFrequencyStart();

  // Switches the extended output range in or out as the level requires.
  void PresentTone(Channel channel, int level);
  void RequestResponse();
  void ReleaseRangeSwitch();
  void SendEnd();

  void SendBekesyStep(Channel channel, int startCode);
  void RequestTrace();
  void SendBekesyPause();
  void SendBekesyEnd();

  // The audiogram in one of the instrument's stores, or with 0 the readings that it shows.
  void RequestReadings(int storeNumber);

  // That many bytes, or nothing while fewer are waiting.
  std::optional<QByteArray> ReadIfWaiting(qsizetype count);

  QByteArray ReadWaiting() { return link_.ReadWaiting(); }
  void Purge() { link_.PurgeLink(); }

 private:
  void Send(quint8 command, std::initializer_list<int> parameters = {});

  instrument::Link& link_;
  int sessionCode_ = 0;
  bool rangeExtended_ = false;
};

inline int ByteAt(const QByteArray& reply, qsizetype index) { return static_cast<quint8>(reply.at(index)); }

}  // namespace selvanix::kx470
