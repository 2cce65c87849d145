#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "instrument/records/seldata_record.h"

namespace selvanix::fendra {

// A row of the model table, from 0 to 17. Only the rows that Fendra tells apart have names.
enum class ModelRow { KX470 = 4, RB470 = 9, Vesquor = 11 };

// How an instrument is asked for its last result, and how it lays that out.
enum class DataFormat { Serial, Usb };

// An identity reply without its lead bytes. The short one has neither model nor date, and only a KX470 gives
// it.
inline constexpr qsizetype kIdentitySize = 7;
inline constexpr qsizetype kShortIdentitySize = 4;

struct InstrumentIdentity {
  quint16 serialNumber = 0;
  ModelRow model = ModelRow::KX470;
  int transducerCode = 0;
  quint8 flags = 0;
  quint8 capability = 0;
  QString calibrationDate;
  DataFormat dataFormat = DataFormat::Serial;
};

// Nothing for an unknown model. The same code names different models on USB and on a COM port.
std::optional<ModelRow> MapModelCode(bool onUsb, quint8 reportedCode);

// Takes a reply of at least kShortIdentitySize bytes. Throws Failure for an unknown model.
InstrumentIdentity ParseIdentity(QByteArrayView reply, bool onUsb);

// What the records say of a record-type instrument, which tells nothing of itself.
InstrumentIdentity RecordInstrumentIdentity(const QString& calibrationDate);

instrument::SeldataHead RecordHead(const InstrumentIdentity& identity, instrument::RecordStatus status);

}  // namespace selvanix::fendra
