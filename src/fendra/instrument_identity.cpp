/*
 * Turns an instrument's identity reply into a model, transducer, date and data format, and those
 * into the head of a record. ParseIdentity asks MapModelCode for a row of the model table, which
 * gives the capability there and the name in RecordHead. RecordInstrumentIdentity fills the same
 * struct without a reply, so RecordHead serves both cases.
 */
#include "fendra/instrument_identity.h"

#include <algorithm>
#include <array>

#include <QtEndian>

#include "fendra/failure.h"
#include "instrument/link/calibration_date.h"
#include "platform/enum_array.h"

namespace selvanix::fendra {
namespace {

struct Model {
  const char* name;
  quint8 capability;
};

// Fendra decides nothing by the capabilities; it passes them on in its records.
constexpr EnumArray<ModelRow, Model, 18> kModelTable{{{
    {"QT52", 0x01},
    {"QT63", 0x1F},
    {"QT54", 0x01},
    {"QT81", 0x1F},
    {"KX470", 0x41},
    {"QT45", 0x07},
    {"QT23", 0x1F},
    {"???", 0x00},
    {"NV230", 0x1F},
    {"RB470", 0x41},
    {"QT23", 0x1F},
    {"Vesquor", 0x41},
    {"230-E", 0x3F},
    {"QT24", 0x3F},
    {"DM249", 0x1F},
    {"???", 0x00},
    {"QT24 ", 0x1F},
    {"TR60", 0x41},
}}};

// A run of keys that name a run of rows.
struct KeyRange {
  int firstKey;
  int count;
  int firstRow;
};

// A key is the reported code, plus 64 on USB. Rows are named by position here and in ModelRow, so
// the model table cannot be reordered alone.
constexpr KeyRange kKeyRanges[] = {{0, 8, 0},   {64, 8, 8},  {192, 8, 0}, {16, 1, 16},
                                   {80, 1, 16}, {32, 1, 17}, {96, 1, 17}};

constexpr std::array kTransducerNames{"TDH49", "TDH39", "E-3A ", "E-5A ",
                                      "error", "DD45 ", "??1",   "unknown "};
// This last name also serves the codes 8 to 15 that a nibble can hold, because RecordHead caps its
// index here.
constexpr int kUnknownTransducer = 7;

}  // namespace

std::optional<ModelRow> MapModelCode(bool onUsb, quint8 reportedCode) {
  // Code 1 is row 1 on a COM port, but on USB it is key 65 and so row 8 + 65 - 64 = 9, the RB470.
  // The sum is an int, so high codes do not wrap round.
  const int key = reportedCode + (onUsb ? 64 : 0);
  for (const auto& [firstKey, count, firstRow] : kKeyRanges) {
    if (key >= firstKey && key < firstKey + count) return static_cast<ModelRow>(firstRow + key - firstKey);
  }
  return std::nullopt;
}

InstrumentIdentity ParseIdentity(QByteArrayView reply, bool onUsb) {
  constexpr quint8 kTransducerInHighNibble = 0x08;
  const quint8 flags = reply[2];
  const quint8 transducers = reply[3];
  // A transducer byte of 0x52 gives 5 with the flag set and 2 without it. The model and date set
  // here are what a short reply ends up with.
  InstrumentIdentity identity{
      .serialNumber = qFromBigEndian<quint16>(reply.data()),
      .model = ModelRow::KX470,
      .transducerCode = flags & kTransducerInHighNibble ? transducers >> 4 : transducers & 0x0F,
      .flags = flags,
      .calibrationDate = "\\2???"};

  if (reply.size() >= kIdentitySize) {
    const quint8 reportedCode = reply[4];
    const std::optional<ModelRow> model = MapModelCode(onUsb, reportedCode);
    if (!model) throw Failure{ErrorCode::UnknownModel, reportedCode};
    identity.model = *model;
    identity.calibrationDate = instrument::CalibrationDate(qFromBigEndian<quint16>(reply.data() + 5)).Text();
    // Two models keep to the serial format on USB.
    if (onUsb && reportedCode != 0x10 && reportedCode != 0x20) identity.dataFormat = DataFormat::Usb;
  }
  // Looked up after the branch, so that a short reply gets the KX470's capability too.
  identity.capability = kModelTable[identity.model].capability;
  return identity;
}

InstrumentIdentity RecordInstrumentIdentity(const QString& calibrationDate) {
  return {.model = ModelRow::RB470, .transducerCode = kUnknownTransducer, .calibrationDate = calibrationDate};
}

instrument::SeldataHead RecordHead(const InstrumentIdentity& identity, instrument::RecordStatus status) {
  return {.serialNumber = identity.serialNumber,
          .status = status,
          .calibrationDate = identity.calibrationDate,
          .transducer = kTransducerNames[std::min(identity.transducerCode, kUnknownTransducer)],
          .model = kModelTable[identity.model].name,
          .capability = identity.capability,
          .flags = identity.flags};
}

}  // namespace selvanix::fendra
