/*
 * Splits the instrument's byte stream into records and writes each to a file. Begin sends the
 * start command; each tick of the running transfer then calls Step, which feeds the waiting bytes
 * one by one to the handler that expecting_ selects. pending_ holds the header or record under way
 * and savedFiles_ the finished ones, and together they decide whether an end byte or a silence
 * means success. A Failure thrown on the way ends the transfer in Transfer::Tick.
 */
#include "fendra/record_download.h"

#include "fendra/raw_record.h"
#include "platform/files.h"

namespace selvanix::fendra {
namespace {

using instrument::RunMode;

constexpr char kStartDownload = '\x5A';
constexpr char kStopDownload = '\x5B';
constexpr char kStartAlternativeDownload = '\x5C';
constexpr char kHeaderFollows = '\xDE';
constexpr char kNoMoreRecords = '\xDF';

bool AskedFirst(const Run& run) { return run.commandLine.Mode() == RunMode::RecordDownloadAfterAsking; }

}  // namespace

RecordDownload::RecordDownload(const Run& run)
    : Transfer(run, AskedFirst(run) ? Direction::Receiving : Direction::Sending) {}

void RecordDownload::Begin() {
  view_.heading = run_.Language().GetLanguageText(kImportHeading);
  ShowRecordCounter();
  const bool alternative = run_.commandLine.Mode() == RunMode::AlternativeRecordDownload;
  run_.Send(alternative ? kStartAlternativeDownload : kStartDownload);
}

void RecordDownload::Step() {
  const QByteArray bytes = run_.link.ReadWaiting();
  if (bytes.isEmpty()) return PassSilentTick();
  silentTicks_ = 0;
  for (const char byte : bytes) {
    switch (expecting_) {
      case Expecting::FirstByte:
        TakeFirstByte(byte);
        break;
      case Expecting::Header:
        TakeHeaderByte(byte);
        break;
      case Expecting::Records:
        TakeRecordByte(byte);
        break;
    }
    // Without this, bytes that arrive behind the end byte would begin another record.
    if (HasEnded()) return;
  }
  AdvanceProgressMarks();
}

std::optional<ErrorCode> RecordDownload::Abandon() {
  // Not run_.Send, because that can throw and Transfer::Cancel does not catch a Failure.
  if (!AskedFirst(run_)) run_.link.WriteLink({&kStopDownload, 1});
  return std::nullopt;
}

void RecordDownload::TakeFirstByte(char byte) {
  if (byte == kNoMoreRecords) throw Failure{ErrorCode::NoRecords};
  expecting_ = byte == kHeaderFollows ? Expecting::Header : Expecting::Records;
  // Without a header this byte is already the first of a record, and recordSize_ keeps its
  // default.
  if (expecting_ == Expecting::Records) TakeRecordByte(byte);
}

void RecordDownload::TakeHeaderByte(char byte) {
  constexpr qsizetype kHeaderSize = 5;
  pending_ += byte;
  if (pending_.size() < kHeaderSize) return;
  // The casts stop a byte of 0x80 or more from turning negative. With 0x0B at index 3 and 0x04 at
  // index 1 the size is 0x0B04, or 2820.
  recordSize_ = static_cast<quint8>(pending_[3]) << 8 | static_cast<quint8>(pending_[1]);
  pending_.clear();
  expecting_ = Expecting::Records;
}

void RecordDownload::TakeRecordByte(char byte) {
  // The same value can occur inside a record, so it ends the download only between records.
  if (byte == kNoMoreRecords && pending_.isEmpty() && !savedFiles_.isEmpty()) return End();
  pending_ += byte;
  if (pending_.size() == recordSize_) SaveRawRecord();
}

// Not every instrument says that it has no more records. One that is full sends nothing after its last.
void RecordDownload::PassSilentTick() {
  constexpr int kFullInstrument = 20;
  constexpr int kMostSilentTicks = 50;
  const bool betweenRecords = pending_.isEmpty() && !savedFiles_.isEmpty();
  const bool timedOut = ++silentTicks_ > kMostSilentTicks;
  // After 20 records the first silent tick is the end; with fewer it takes 51 in a row. That long
  // a silence is a failure only if nothing was saved or something is still incomplete.
  if (betweenRecords && (timedOut || savedFiles_.size() >= kFullInstrument)) return End();
  if (timedOut) throw Failure{pending_.isEmpty() ? ErrorCode::NoReply : ErrorCode::RecordCutShort};
}

void RecordDownload::SaveRawRecord() {
  if (!HasKnownRecordType(pending_)) throw Failure{ErrorCode::WrongRecordType, 1};
  const QString name = FreeFileName();
  run_.WithFile(name, [this](const QString& path) { WriteFile(path, pending_); });
  savedFiles_ << name;
  // Cleared only now, since the type check, the file name and the write all use it.
  pending_.clear();
  ShowRecordCounter();
}

// Two people can share initials and minute, so a name that is taken gets a number. The very same record from
// an earlier download is no reason for a second file.
QString RecordDownload::FreeFileName() const {
  const auto holdsAnotherRecord = [this](const QString& path) {
    return CheckFileExists(path) && ReadFile(path) != pending_;
  };
  const QString stem = RawRecordName(pending_);
  QString name = stem + ".KDR";
  // Names from this download count as taken even for identical bytes, so two equal records in one
  // run get two files, the second ending in "_2".
  for (int number = 2; savedFiles_.contains(name) || run_.WithFile(name, holdsAnotherRecord); ++number) {
    name = stem + '_' + QString::number(number) + ".KDR";
  }
  return name;
}

void RecordDownload::ShowRecordCounter() {
  view_.recordCounter = QString("No. %1  ").arg(savedFiles_.size() + 1);
}

}  // namespace selvanix::fendra
