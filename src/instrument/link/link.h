#pragma once

#include <QByteArray>

namespace selvanix::instrument {

// The line to an instrument, as the protocols see it. No call waits for the instrument, and a closed link
// takes nothing and gives nothing.
class Link {
 public:
  virtual ~Link() = default;

  // False when the bytes could not all be handed to the device.
  virtual bool WriteLink(QByteArrayView bytes) = 0;

  // At most `count` of the bytes that are waiting.
  virtual QByteArray ReadLink(qsizetype count) = 0;

  virtual qsizetype GetLinkRxCount() = 0;

  // Discards what waits in both directions.
  virtual void PurgeLink() = 0;

  QByteArray ReadWaiting() { return ReadLink(GetLinkRxCount()); }
};

// What every command to an audiometer looks like: FF 00, the command byte, then its parameters.
inline QByteArray CommandFrame(quint8 command, QByteArrayView parameters = {}) {
  return QByteArray("\xFF\x00", 2).append(static_cast<char>(command)).append(parameters);
}

}  // namespace selvanix::instrument
