#pragma once

#include <optional>

#include <QByteArray>

#include "fendra/instrument_identity.h"
#include "instrument/records/seldata_record.h"

namespace selvanix::fendra {

// The level in dB HL, with 256 added when the instrument has marked it. Nothing for "no value".
std::optional<int> DecodeLevelByte(quint8 byte);

// The record of an instrument's last result. Whatever a short result does not reach is "no value".
instrument::SeldataResult DecodeLastResult(const InstrumentIdentity& identity, QByteArrayView result);

}  // namespace selvanix::fendra
