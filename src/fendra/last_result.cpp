/*
 * Decodes the bytes of an instrument's last result into a record with the thresholds of both ears.
 * DecodeLastResult picks the layout by the identity's data format. Levels are read through
 * LevelAt, which makes a position past the end "no value", so a short result needs no path of its
 * own.
 */
#include "fendra/last_result.h"

#include "instrument/records/record_fields.h"

namespace selvanix::fendra {
namespace {

using namespace instrument;

constexpr qsizetype kLevelsPerEar = kRecordFrequenciesHz.size();
constexpr qsizetype kBlockSize = 2 * kLevelsPerEar;

std::optional<int> LevelAt(QByteArrayView result, qsizetype position) {
  return position < result.size() ? DecodeLevelByte(result[position]) : std::nullopt;
}

// The layout lies in `first` and `stride`: serial ears follow each other with stride 1, USB ears
// alternate with stride 2.
EarThresholds EarAt(QByteArrayView result, qsizetype first, qsizetype stride) {
  EarThresholds levels;
  for (qsizetype i = 0; i < kLevelsPerEar; ++i) levels[i] = LevelAt(result, first + i * stride);
  return levels;
}

// The USB format gives both ears for each frequency in turn.
RecordThresholds UsbBlock(QByteArrayView result, int block) {
  return {.left = EarAt(result, block * kBlockSize, 2), .right = EarAt(result, block * kBlockSize + 1, 2)};
}

// Twelve levels of one ear, each followed by a byte that goes with it.
void WriteTaggedLevels(FieldWriter& out, QByteArrayView result, qsizetype first) {
  constexpr int kCount = 12;
  constexpr qsizetype kStride = 4;
  constexpr quint8 kUnused = 0xFE;
  for (int i = 0; i < kCount; ++i) {
    const qsizetype position = first + i * kStride;
    // A tag past the end counts as unused, and an unused tag discards its level, whatever the
    // level byte holds.
    const quint8 tag = position + 1 < result.size() ? static_cast<quint8>(result[position + 1]) : kUnused;
    out.Level(tag == kUnused ? std::nullopt : LevelAt(result, position)).Byte(tag);
  }
}

QByteArray FurtherUsbValues(QByteArrayView result) {
  FieldWriter out;
  out.Thresholds(UsbBlock(result, 1));
  if (result.size() > 2 * kBlockSize) {
    out.Thresholds(UsbBlock(result, 2));
    // The two calls interleave: each takes a level and its tag, then skips the two bytes that
    // belong to the other.
    WriteTaggedLevels(out, result, 3 * kBlockSize);
    WriteTaggedLevels(out, result, 3 * kBlockSize + 2);
  }
  return out.Bytes();
}

}  // namespace

// The low six bits count steps of 2.5 dB from -10 dB.
std::optional<int> DecodeLevelByte(quint8 byte) {
  constexpr int kFirstNoValueStep = 60;
  constexpr quint8 kMark = 0x40;
  const int step = byte & 0x3F;
  if (step >= kFirstNoValueStep) return std::nullopt;
  // Multiplying before dividing keeps the half decibels out of the way until the division drops
  // them: 0x45 is step 5, 50 / 4 is 12, less 10 is 2, and the mark makes it 258.
  return 10 * step / 4 - 10 + (byte & kMark ? 256 : 0);
}

SeldataResult DecodeLastResult(const InstrumentIdentity& identity, QByteArrayView result) {
  const SeldataHead head = RecordHead(identity, RecordStatus::FromInstrument);
  if (identity.dataFormat == DataFormat::Usb) return {head, UsbBlock(result, 0), FurtherUsbValues(result)};
  return {head, {.left = EarAt(result, 0, 1), .right = EarAt(result, kLevelsPerEar, 1)}};
}

}  // namespace selvanix::fendra
