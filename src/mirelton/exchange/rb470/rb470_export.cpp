/*
 * Sends a register's tests to the instrument, or shows the lines that would be sent. Both ways go
 * through BuildLines, which reads the conversion file, fills the export buffer and formats each
 * record. Send then passes the lines to SendLines, closes the link, and reports the tests that
 * could not be told apart.
 */
#include "mirelton/exchange/rb470/rb470_export.h"

#include "mirelton/exchange/rb470/record_lines.h"
#include "mirelton/patients/patient_store.h"

namespace selvanix::mirelton {

std::optional<int> Rb470Export::Send(Erase erase) {
  const QString context = " (formexportrb470 commandexport_click)";
  const Activity::Scope running(services_.activity, Activity::Kind::Job);
  // Cleared before the lines are built, so a Stop during the building still holds: no erase and no
  // record is sent after it.
  stopRequested_ = false;
  std::optional<int> sent;
  // Every line is ready before the instrument hears a word, so a failure cannot leave it erased and empty.
  services_.errors.Attempt(context, [&] { sent = SendLines(BuildLines(context), erase); });
  // Reached after a failure too, since Attempt has dealt with the error by then.
  link_.Close();
  if (sent && !untold_.isEmpty()) {
    constexpr auto kSent =
        "Their records give only the patient's own fields, the address, and the date and time of the test.";
    services_.errors.Report(UntoldTests(untold_, kSent).Description(), "Export");
  }
  return sent;
}

std::optional<QStringList> Rb470Export::DisplayBuffer() {
  const QString context = " (displaybuffer:954)";
  const Activity::Scope running(services_.activity, Activity::Kind::Job);
  QStringList lines;
  if (!services_.errors.Attempt(context, [&] { lines = BuildLines(context); })) return std::nullopt;
  return lines.replaceInStrings("\r\n", "");
}

QStringList Rb470Export::BuildLines(const QString& context) {
  const ConversionFile file = ReadRB470File(services_.programFolder, Rb470Series::S3);
  if (file.isEmpty()) throw Error(ErrorNumber::FileAccess, "The conversion file names no fields.");

  const ExportBuffer buffer = FillRB470ExportBuffer(services_.database, tests_, [this](int count) {
    emit Buffered(count);
    services_.clock.Wait(Milliseconds::zero());
  });
  // An overflow is reported but is no failure: the records that fit are still used.
  if (buffer.overflowed) {
    const Error full(
        ErrorNumber::SubscriptOutOfRange,
        QString("The export buffer is full. Records after the first %1 are left out.").arg(kRb470BufferSize));
    services_.errors.Report(StandardErrorText(full, context));
  }

  untold_ = buffer.untold;

  QStringList lines;
  for (const RB470Record& record : buffer.records) lines << FormatRecordLine(record, file);
  return lines;
}

int Rb470Export::SendLines(const QStringList& lines, Erase erase) {
  int sent = 0;
  emit Sent(sent);
  if (erase == Erase::Yes) {
    SendCommand("ECHO,OFF");
    // A Stop during the pause after the first command still prevents the erase.
    if (!stopRequested_) SendCommand("DATABASE,ERASE");
  }
  SendCommand("ECHO,OFF");
  while (sent < lines.size() && !stopRequested_) {
    link_.Send(lines[sent]);
    emit Sent(++sent);
    services_.clock.Wait(link_.GetSettings().gap);
  }
  // Sent after a Stop as well, to close the transfer. A failed write throws before this, and Send
  // then gives nothing, even if some records have gone out.
  link_.Send("IMPORT,COMPLETE\r\n");
  link_.Drain();
  return sent;
}

void Rb470Export::SendCommand(const QString& command) {
  link_.Send(command + "\r\n");
  // No answer is read, so the instrument gets a fixed second to carry out the command.
  services_.clock.Wait(Milliseconds(1000));
}

}  // namespace selvanix::mirelton
