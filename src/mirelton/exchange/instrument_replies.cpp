#include "mirelton/exchange/instrument_replies.h"

#include <algorithm>

#include "instrument/records/file_names.h"
#include "instrument/records/sel470_record.h"
#include "instrument/records/seldata_record.h"
#include "platform/dates.h"
#include "platform/files.h"

namespace selvanix::mirelton {
namespace {

using namespace std::chrono_literals;
using instrument::RecordStatus;
using instrument::SeldataRecord;

// What tells the two kinds of run apart.
struct Origin {
  const char* mark;
  const char* missingReplyCode;
  const char* unknownKindCode;
  Milliseconds patience;
  const char* replyReader;  // the name under which a failure with Seldata.tmp is reported
  const char* reader;       // and the name of the rest of the run's reading
  bool testInReply;         // as opposed to a test in Sel470.tmp
};

constexpr Origin kLaunch{"(launch data)",          ", 100A",      "152A", 2s,
                         " (readseldatafile:954)", kLaunchReader, false};
constexpr Origin kDownload{"(getdata)", ", 100B", "152B", 1s, kDownloadReader, kDownloadReader, true};

void Inform(const Services& services, const QString& text) {
  services.prompts.Show({text, strings::kInstrumentErrorTitle, Buttons::Ok, Severity::Information});
}

void ReportNoResults(const Services& services, const QString& text, const QString& code) {
  const QString reason = strings::kNoResults + ("\r\n" + text);
  services.errors.WriteErrorLog(reason + code);
  Inform(services, reason + ' ' + code);
}

// A reply that ends before a field that the reader needs, as the standard message tells of it.
void ReportPastEnd(const Services& services, const char* reader) {
  const Error pastEnd(ErrorNumber::InputPastEnd, "Input past end of file");
  services.errors.Report(StandardErrorText(pastEnd, reader));
}

QString Hex(quint8 byte) { return QString::number(byte, 16).toUpper(); }

// An error record of any other length than KX470's four bytes is only logged: Fendra has a dialog of its own
// for its errors.
void LogFendraError(const Services& services, const QString& code, const QString& detail) {
  services.errors.WriteErrorLog("Fendra Error: " + code + ',' + detail);
}

QString ErrorText(int code) {
  static const QStringList kTexts{
      "No reply from instrument ", "No instrument found ",     "System error ",
      "Function not available ",   "Unknown instrument type ", "No data reply (or short) "};
  return kTexts.value(code - 1, "Unknown error ");
}

void ReportError(const Services& services, const instrument::SeldataError& error, const Origin& origin) {
  if (error.dialogShown.has_value()) return LogFendraError(services, Hex(error.code), Hex(error.detail));

  const QString heading = strings::kAudiometerError;
  const QString codes = Hex(error.code) + ',' + Hex(error.detail) + "(hex) ";
  services.errors.WriteErrorLog(heading + "\r\n" + ErrorText(error.code) + codes);
  Inform(services, heading + "\r\n\r\n" + ErrorText(error.code) + ' ' + codes + "\r\n" + origin.mark);
}

// Looks again after each of the waits.
std::optional<QString> AwaitFile(const Services& services, const QString& name,
                                 std::initializer_list<Milliseconds> waits) {
  const auto isThere = [&] { return CheckFileExists(services.programFolder.File(name)); };
  for (const Milliseconds wait : waits) {
    if (!isThere()) services.clock.Wait(wait);
  }
  return isThere() ? std::optional(services.programFolder.File(name)) : std::nullopt;
}

// What was read is used even when the file stays, which then keeps the next run from starting
// (RemoveReplyFiles), so that it cannot be taken for that run's reply.
QByteArray TakeFile(const Services& services, const QString& path, const QString& reader) {
  QByteArray bytes = ReadFile(path);
  services.errors.Attempt(reader, [&] { RemoveFile(path); });
  return bytes;
}

// The whole reply. Empty when there is none.
QByteArray ReadSelDataFile(const Services& services, const Origin& origin) {
  const std::optional<QString> path = AwaitFile(services, instrument::kSeldataFile, {origin.patience});
  return path ? TakeFile(services, *path, origin.replyReader) : QByteArray();
}

// A register exchange that has no records waiting.
NoResults ReportNoBlockTransfer(const Services& services) {
  ReportNoResults(services, "Missing 'block transfer' test type value (RB470).", ", 851");
  return {.failed = false};
}

// An error record that ends before its code or its detail byte, the third and the fourth, or a register
// exchange that ends before its status, the fifth. What is missing is read past the end, which the standard
// message tells of, and the outcome goes on without it: the error is logged without the byte, and a register
// exchange without a status has no records waiting. Nothing for a reply of another kind.
std::optional<NoResults> ReportCutShort(const Services& services, QByteArrayView bytes,
                                        const Origin& origin) {
  constexpr qsizetype kCodeAt = 2;
  constexpr qsizetype kDetailAt = 3;
  const int kind = static_cast<quint8>(bytes.front());
  const bool isError = kind == instrument::SeldataKind(instrument::SeldataError());
  if (!isError && kind != instrument::SeldataKind(instrument::SeldataStatus())) return std::nullopt;

  ReportPastEnd(services, origin.reader);
  if (!isError) return ReportNoBlockTransfer(services);
  const auto byteAt = [&](qsizetype at) {
    return at < bytes.size() ? Hex(static_cast<quint8>(bytes[at])) : QString();
  };
  LogFendraError(services, byteAt(kCodeAt), byteAt(kDetailAt));
  return NoResults();
}

// As far as the run needs it to choose its outcome, and whole when it holds the test. The outcome of one
// that is not there, or ends too soon, once that has been reported.
std::variant<SeldataRecord, NoResults> DecodeReply(const Services& services, const QByteArray& bytes,
                                                   const Origin& origin) {
  std::optional<SeldataRecord> record = instrument::DecodeSeldataOutcome(bytes);
  if (record && origin.testInReply && std::holds_alternative<instrument::SeldataResult>(*record))
    record = instrument::DecodeSeldata(bytes);
  if (record) return *record;
  if (bytes.isEmpty()) {
    ReportNoResults(services, "Seldata file not found.", origin.missingReplyCode);
  } else if (const std::optional<NoResults> outcome = ReportCutShort(services, bytes, origin)) {
    return *outcome;
  } else {
    // A downloaded test that ends before its thresholds do is refused whole, as a launched one is.
    ReportPastEnd(services, origin.reader);
  }
  return NoResults();
}

Audiogram ToAudiogram(const instrument::RecordThresholds& thresholds) {
  Audiogram audiogram;
  std::ranges::copy(thresholds.left, audiogram[Ear::Left].begin());
  std::ranges::copy(thresholds.right, audiogram[Ear::Right].begin());
  return audiogram;
}

QString TestTypeText(RecordStatus status) {
  static const QStringList kTexts{strings::kReceivedBekesy, strings::kReceivedComputer,
                                  strings::kReceivedManual, strings::kReceivedMixed};
  const int code = static_cast<int>(status);
  return kTexts.value(code, QString::number(code));
}

InstrumentReply ReadLaunchedTest(const Services& services) {
  const std::optional<QString> path = AwaitFile(services, instrument::kSel470File, {1s, 2s, 3s});
  const QByteArray bytes = path ? TakeFile(services, *path, kLaunchReader) : QByteArray();
  if (const std::optional<instrument::Sel470Record> record = instrument::DecodeSel470(bytes)) {
    return InstrumentResults{ToAudiogram(record->current), TestTypeText(record->testType),
                             record->serialNumber, ParseDate(record->calibrationDate)};
  }
  if (!path) {
    ReportNoResults(services, "Sel470.tmp file not found", "102A");
  } else if (bytes.isEmpty()) {
    Inform(services, strings::kNoResults);
  } else {
    // The file ends before the year of the calibration date.
    ReportPastEnd(services, kLaunchReader);
  }
  return NoResults();
}

InstrumentResults DownloadedTest(const instrument::SeldataResult& record) {
  const instrument::SeldataHead& head = record.head;
  QString testType = TestTypeText(head.status);
  if (head.status == RecordStatus::FromInstrument) testType = "Upload";
  if (head.status == RecordStatus::RegisterExchange) testType = "Data";
  // That is what an instrument gives whose date was never set.
  const bool isUnset = head.calibrationDate == "0/1/2000";
  return {ToAudiogram(record.thresholds), testType, head.serialNumber,
          isUnset ? QDate(2000, 1, 1) : ParseDate(head.calibrationDate)};
}

// What both kinds of run make of a reply that is not a test.
InstrumentReply OtherReply(const Services& services, const SeldataRecord& record, const Origin& origin) {
  if (const auto* error = std::get_if<instrument::SeldataError>(&record)) {
    ReportError(services, *error, origin);
    return NoResults();
  }
  if (const auto* status = std::get_if<instrument::SeldataStatus>(&record)) {
    if (status->head.status == RecordStatus::RegisterExchange) return RecordsWaiting();
    return ReportNoBlockTransfer(services);
  }
  ReportNoResults(services,
                  QString("Seldata byte= %1 Check all your file versions for compatibility")
                      .arg(instrument::SeldataKind(record)),
                  origin.unknownKindCode);
  return NoResults{.failed = false};
}

}  // namespace

void RemoveReplyFiles(const Folder& programFolder) {
  for (const char* name : {instrument::kSeldataFile, instrument::kSel470File}) {
    // The folder may hold one name in several spellings.
    while (CheckFileExists(programFolder.File(name))) RemoveFile(programFolder.File(name));
  }
}

InstrumentReply GetKX470Readings(const Services& services) {
  constexpr Milliseconds kPause = 500ms;
  QByteArray bytes;
  if (!services.errors.Attempt(kLaunch.replyReader, [&] { bytes = ReadSelDataFile(services, kLaunch); }))
    return NoResults();
  const std::variant<SeldataRecord, NoResults> decoded = DecodeReply(services, bytes, kLaunch);
  if (const auto* outcome = std::get_if<NoResults>(&decoded)) return *outcome;
  const SeldataRecord& record = std::get<SeldataRecord>(decoded);
  // Its test is in Sel470.tmp.
  if (std::holds_alternative<instrument::SeldataResult>(record)) return ReadLaunchedTest(services);
  if (std::holds_alternative<instrument::SeldataProgramStarted>(record)) {
    Inform(services, strings::kNoResults + QString(": (153)"));
    services.clock.Wait(kPause);
    return NoResults{.failed = false};
  }
  InstrumentReply reply = OtherReply(services, record, kLaunch);
  if (std::holds_alternative<instrument::SeldataUnknown>(record)) services.clock.Wait(kPause);
  return reply;
}

InstrumentReply GetSelData(const Services& services) {
  const std::variant<SeldataRecord, NoResults> decoded =
      DecodeReply(services, ReadSelDataFile(services, kDownload), kDownload);
  if (const auto* outcome = std::get_if<NoResults>(&decoded)) return *outcome;
  const SeldataRecord& record = std::get<SeldataRecord>(decoded);
  if (const auto* result = std::get_if<instrument::SeldataResult>(&record)) return DownloadedTest(*result);
  return OtherReply(services, record, kDownload);
}

std::optional<QString> AwaitRegisterFile(const Services& services) {
  std::optional<QString> path = AwaitFile(services, instrument::kRegisterExchangeFile, {1s});
  if (!path) ReportNoResults(services, "Seldata.csv file not found.", ", 850");
  return path;
}

}  // namespace selvanix::mirelton
