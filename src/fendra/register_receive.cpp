#include "fendra/register_receive.h"

#include <QByteArrayList>

#include "fendra/instrument_identity.h"
#include "fendra/reports.h"
#include "instrument/records/file_names.h"

namespace selvanix::fendra {
namespace {

using namespace instrument;

EarThresholds ParseEar(const QByteArrayList& fields, qsizetype position) {
  EarThresholds levels;
  for (std::optional<int>& level : levels) {
    bool isNumber = false;
    const short value = fields.value(position++).toShort(&isNumber);
    if (isNumber) level = value;
  }
  return levels;
}

// A single test goes to Mirelton as a result. More than that is a register for it to import: a few bytes
// after the first line's end are only the line end and the instrument's padding. `received` ends with the
// closing byte, which counts among them.
SeldataRecord RecordFor(const QByteArray& received) {
  constexpr qsizetype kFewestBytesOfASecondLine = 10;  // counted from the first line's carriage return
  const InstrumentIdentity identity = RecordInstrumentIdentity("00/00/0000");
  const qsizetype lineEnd = received.indexOf('\r');
  if (lineEnd >= 0 && received.size() - lineEnd >= kFewestBytesOfASecondLine) {
    return SeldataStatus{RecordHead(identity, RecordStatus::RegisterExchange)};
  }
  const QByteArray firstLine = received.first(lineEnd >= 0 ? lineEnd : received.size() - 1);
  return SeldataResult{RecordHead(identity, RecordStatus::FromInstrument), ParseUploadValues(firstLine)};
}

}  // namespace

RecordThresholds ParseUploadValues(const QByteArray& line) {
  constexpr qsizetype kFirstValue = 23;
  const QByteArrayList fields = line.split(',');
  return {.left = ParseEar(fields, kFirstValue),
          .right = ParseEar(fields, kFirstValue + std::ssize(kRecordFrequenciesHz))};
}

void RegisterReceive::Begin() {
  const LanguageFile language = run_.Language();
  view_.heading = language.GetLanguageText({"#03:", "Start export"});
  view_.button = language.GetLanguageText(kCancelButton);
  // Opened now, so that the user hears of a failure before the instrument has sent anything.
  run_.WithFile(kRegisterExchangeFile, [this](const QString& path) { file_.emplace(path); });
  ShowAllProgressMarks();
}

void RegisterReceive::Step() {
  const QByteArray bytes = run_.link.ReadWaiting();
  if (bytes.isEmpty()) return;
  text_ += bytes;
  AdvanceProgressMarks();
  if (text_.endsWith(kEndOfRegister)) FinishUpload();
}

void RegisterReceive::FinishUpload() {
  const SeldataRecord record = RecordFor(text_);
  text_.chop(1);
  run_.WithFile(kRegisterExchangeFile, [this](const QString& /*path*/) {
    file_->Write(text_);
    file_->Commit();
  });
  WriteDownloadRecord(run_, record);
  End();
}

}  // namespace selvanix::fendra
