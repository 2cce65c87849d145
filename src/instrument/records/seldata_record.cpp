/*
 * Converts between the record variant and its bytes: a kind word, then a body whose layout depends
 * on the kind. Encoding visits the variant twice, with KindOf for the number and WriteBody for the
 * rest; decoding switches on the number in ReadBody. A change to a layout has to be made in both
 * directions. DecodeSeldataOutcome is a shorter way in, which looks at the first few bytes and
 * reads a full body for errors alone.
 */
#include "instrument/records/seldata_record.h"

#include "instrument/records/record_fields.h"
#include "platform/ansi.h"

namespace selvanix::instrument {
namespace {

// The numbers have to fit in one byte, since both decoders compare the low byte of the kind word.
enum Kind { kResult = 150, kError = 151, kStatus = 152, kProgramStarted = 153 };

constexpr qsizetype kNameWidth = 8;
constexpr qsizetype kProgramValuesWidth = 20;

struct KindOf {
  int operator()(const SeldataResult&) const { return kResult; }
  int operator()(const SeldataError&) const { return kError; }
  int operator()(const SeldataStatus&) const { return kStatus; }
  int operator()(const SeldataProgramStarted&) const { return kProgramStarted; }
  // Keeps the number that was read, so encoding an unknown record gives back its kind but no body.
  int operator()(const SeldataUnknown& record) const { return record.kind; }
};

// The head takes 63 bytes. After the two bytes of the kind it fills offsets 2 to 64, the last
// twenty of which are programValues. ReadHead must take the same fields in the same order.
void WriteHead(FieldWriter& out, const SeldataHead& head) {
  out.Word(head.serialNumber).Byte(static_cast<int>(head.status)).CalibrationDate(head.calibrationDate);
  out.Padded(ToAnsi(head.transducer), kNameWidth).Padded(ToAnsi(head.model), kNameWidth);
  out.Byte(head.capability).Byte(head.flags).Byte(head.fendraVersion[0]).Byte(head.fendraVersion[1]);
  out.Padded(head.programValues, kProgramValuesWidth);
}

SeldataHead ReadHead(FieldReader& in) {
  // The fields are read in the order of the initialisers, which braces guarantee; the arguments of
  // a function call would have no such order.
  return {.serialNumber = in.Word(),
          .status = static_cast<RecordStatus>(in.Byte()),
          .calibrationDate = in.CalibrationDate(),
          .transducer = in.Text(kNameWidth),
          .model = in.Text(kNameWidth),
          .capability = in.Byte(),
          .flags = in.Byte(),
          .fendraVersion = {in.Byte(), in.Byte()},
          .programValues = in.Raw(kProgramValuesWidth)};
}

struct WriteBody {
  void operator()(const SeldataResult& record) const {
    WriteHead(out, record.head);
    out.Thresholds(record.thresholds).Raw(record.furtherValues);
  }

  void operator()(const SeldataError& record) const {
    out.Byte(record.code).Byte(record.detail);
    // With the kind word this makes five bytes; without it the record has four, and that length is
    // how a reader tells the two forms apart.
    if (record.dialogShown) out.Byte(*record.dialogShown);
  }

  void operator()(const SeldataStatus& record) const { WriteHead(out, record.head); }
  void operator()(const SeldataProgramStarted& record) const { WriteHead(out, record.head); }
  void operator()(const SeldataUnknown&) const {}

  FieldWriter& out;
};

SeldataRecord ReadBody(FieldReader& in, quint8 kind) {
  switch (kind) {
    case kResult:
      return SeldataResult{ReadHead(in), in.Thresholds(), in.Rest()};
    case kError:
      // AtEnd() is asked after code and detail are taken, so a four-byte record leaves the last
      // member empty. A fifth byte gives true unless it is zero.
      return SeldataError{in.Byte(), in.Byte(), in.AtEnd() ? std::nullopt : std::optional(in.Byte() != 0)};
    case kStatus:
      return SeldataStatus{ReadHead(in)};
    case kProgramStarted:
      return SeldataProgramStarted{ReadHead(in)};
    default:
      // The remaining bytes are left unread, so an unknown record counts as short only if its kind
      // word is incomplete.
      return SeldataUnknown{kind};
  }
}

}  // namespace

int SeldataKind(const SeldataRecord& record) { return std::visit(KindOf{}, record); }

QByteArray EncodeSeldata(const SeldataRecord& record) {
  FieldWriter out;
  out.Word(SeldataKind(record));
  std::visit(WriteBody{out}, record);
  return out.Bytes();
}

std::optional<SeldataRecord> DecodeSeldata(QByteArrayView bytes) {
  FieldReader in(bytes);
  const auto kind = static_cast<quint8>(in.Word());  // the low byte alone decides
  SeldataRecord record = ReadBody(in, kind);
  if (in.WasShort()) return std::nullopt;
  return record;
}

std::optional<SeldataRecord> DecodeSeldataOutcome(QByteArrayView bytes) {
  constexpr qsizetype kStatusAt = 4;  // after the kind and the serial number
  if (bytes.isEmpty()) return std::nullopt;
  // As a signed char the byte 150 would be -106 and match no case, hence the cast.
  const auto kind = static_cast<quint8>(bytes[0]);
  switch (kind) {
    case kResult:
      // One byte is enough for this answer; the head and the thresholds are left at their
      // defaults.
      return SeldataResult();
    case kError:
      return DecodeSeldata(bytes);
    case kStatus:
      // The status is the fifth byte, so at least five must be present.
      if (bytes.size() <= kStatusAt) return std::nullopt;
      return SeldataStatus{{.status = static_cast<RecordStatus>(static_cast<quint8>(bytes[kStatusAt]))}};
    case kProgramStarted:
      return SeldataProgramStarted();
    default:
      return SeldataUnknown{kind};
  }
}

}  // namespace selvanix::instrument
