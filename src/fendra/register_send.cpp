/*
 * Feeds the register text to the instrument piece by piece, closes it with the end mark and leaves
 * a status record.
 */
#include "fendra/register_send.h"

#include "fendra/instrument_identity.h"
#include "fendra/reports.h"
#include "instrument/records/file_names.h"
#include "platform/files.h"

namespace selvanix::fendra {

using namespace instrument;

void RegisterSend::Begin() {
  const LanguageFile language = run_.Language();
  view_.heading = language.GetLanguageText(kImportHeading);
  view_.button = language.GetLanguageText(kCancelButton);
  text_ = run_.WithFile(kRegisterExchangeFile, [](const QString& path) { return ReadFile(path); });
  // In Windows-1252 the end mark is "ü", and the instrument would stop listening at the first Müller.
  text_.replace(kEndOfRegister, 'u');
  ShowAllProgressMarks();
}

void RegisterSend::Step() {
  constexpr qsizetype kBytesPerTick = 5;
  AdvanceProgressMarks();
  // A text of 12 bytes goes out as 5, 5 and 2, and the end mark follows on the fourth tick. For an
  // empty text the mark goes out on the first.
  if (sent_ < text_.size()) {
    run_.Send(text_.mid(sent_, kBytesPerTick));
    sent_ += kBytesPerTick;
    return;
  }
  run_.Send(kEndOfRegister);
  WriteDownloadRecord(
      run_, SeldataStatus{RecordHead(RecordInstrumentIdentity({}), RecordStatus::RegisterExchange)});
  End();
}

std::optional<ErrorCode> RegisterSend::Abandon() {
  // The mark ends the instrument's listening after a partial text. Send is avoided because
  // Transfer::Cancel would not catch its Failure.
  run_.link.WriteLink({&kEndOfRegister, 1});
  return ErrorCode::ImportCancelled;
}

}  // namespace selvanix::fendra
