#pragma once

#include <array>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QString>

#include "instrument/records/record_thresholds.h"

// Seldata.tmp: how Fendra, or the instrument program that it started, tells Mirelton what happened.
namespace selvanix::instrument {

// The instrument programs give their test type as the status; the last three are Fendra's. A record that
// is read may hold any other number.
enum class RecordStatus : quint8 {
  Bekesy = 0,
  Computer = 1,
  Manual = 2,
  Mixed = 3,
  ProgramStarted = 4,
  FromInstrument = 5,
  RegisterExchange = 6,
};

struct SeldataHead {
  quint16 serialNumber = 0;
  RecordStatus status = RecordStatus::FromInstrument;
  QString calibrationDate;
  QString transducer;  // both names fill at most 8 bytes; blanks at their end are part of them
  QString model;
  quint8 capability = 0;
  quint8 flags = 0;
  std::array<quint8, 2> fendraVersion{3, 7};
  QByteArray programValues = QByteArray(20, ' ');  // bytes 45 to 64, which are the instrument program's

  bool operator==(const SeldataHead&) const = default;
};

// Kind 150.
struct SeldataResult {
  SeldataHead head;
  RecordThresholds thresholds;
  QByteArray furtherValues;  // whatever follows the thresholds; Mirelton makes no use of it

  bool operator==(const SeldataResult&) const = default;
};

// Kind 151.
struct SeldataError {
  quint8 code = 0;
  quint8 detail = 0;
  // Only Fendra's record has this fifth byte. The four-byte form leaves it to Mirelton to tell the user.
  std::optional<bool> dialogShown;

  bool operator==(const SeldataError&) const = default;
};

// Kind 152.
struct SeldataStatus {
  SeldataHead head;

  bool operator==(const SeldataStatus&) const = default;
};

// Kind 153, which stays when the instrument program ends without a result.
struct SeldataProgramStarted {
  SeldataHead head;

  bool operator==(const SeldataProgramStarted&) const = default;
};

// A file that begins with any other byte.
struct SeldataUnknown {
  quint8 kind = 0;

  bool operator==(const SeldataUnknown&) const = default;
};

using SeldataRecord =
    std::variant<SeldataResult, SeldataError, SeldataStatus, SeldataProgramStarted, SeldataUnknown>;

// The number that the record's file begins with.
int SeldataKind(const SeldataRecord& record);

QByteArray EncodeSeldata(const SeldataRecord& record);

// Nothing when the bytes end before the layout of their kind does.
std::optional<SeldataRecord> DecodeSeldata(QByteArrayView bytes);

// The record as far as a reader needs it whose test comes in another file: the kind by the first byte alone,
// an error whole, and of a register exchange its status. All else keeps its defaults, so a result says no
// more than that one waits. Nothing when the bytes end before that.
std::optional<SeldataRecord> DecodeSeldataOutcome(QByteArrayView bytes);

}  // namespace selvanix::instrument
