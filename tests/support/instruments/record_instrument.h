#pragma once

#include <optional>

#include <QByteArrayList>

#include "support/instruments/simulated_instrument.h"

namespace selvanix {

// A USB serial number that marks an instrument as record-type.
inline constexpr char kRecordInstrumentSerialNumber[] = "AASEL61";

// An instrument that hands over its stored records when asked, takes in a register text, and sends one when
// its user says so. It sends at the speed of 9600 baud.
class RecordInstrument final : public SimulatedInstrument {
 public:
  QByteArrayList records;
  bool announcesRecordSize = true;
  bool marksEndOfRecords = true;

  // What its user does at its keypad.
  void ExportRegister(const QByteArray& text);

  // The last register text that it has received to its end.
  const std::optional<QByteArray>& ImportedRegister() const { return importedRegister_; }

 private:
  void OnByte(quint8 byte) override;
  void OnTime() override;
  void StartDownload();

  QByteArray unsent_;
  Milliseconds lastSent_{0};
  QByteArray incomingText_;
  std::optional<QByteArray> importedRegister_;
};

}  // namespace selvanix
