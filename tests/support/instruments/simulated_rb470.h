#pragma once

#include <QByteArrayList>

#include "support/instruments/simulated_instrument.h"

namespace selvanix {

// The RB470 portable audiometer, with the field order of the conversion files in data/. It keeps the record
// lines that it is sent, and gives them back when it is asked or its user exports them.
class SimulatedRb470 final : public SimulatedInstrument {
 public:
  enum class Format { Lines, Frames };  // series S3, S4 and S5; series S1

  // What the user of a series S4 or S5 does: sends every record, unasked.
  void Push() { SendRecords(records, {}); }

  Format format = Format::Lines;
  QByteArrayList records;  // each a comma-separated line without its end
  Milliseconds answerDelay{300};
  Milliseconds recordTime{250};

 private:
  void OnByte(quint8 byte) override;
  void OnLine(const QByteArray& line);
  void SendRecords(const QByteArrayList& chosen, Milliseconds delay);

  QByteArray line_;
};

}  // namespace selvanix
