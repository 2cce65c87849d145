/*
 * Gathers lines from the instrument and hands them to the database. A series that is asked gets
 * its lines through Import, while a pushing series fills the link's buffer by itself; the count
 * follows the buffer's signal either way. Store works on a copy of the buffer and then discards
 * just the lines that are done. Which buttons can be clicked depends on the chosen series and on
 * whether a job runs.
 */
#include "mirelton/exchange/rb470/ui/form_import_rb470.h"

#include <utility>

#include <QPushButton>

#include "mirelton/exchange/rb470/record_store.h"
#include "mirelton/exchange/rb470/ui/form_rb470_filter.h"
#include "mirelton/exchange/rb470/ui/form_s1_pat_sex.h"
#include "mirelton/exchange/rb470/ui/form_view_rb470.h"
#include "mirelton/patients/ui/idle_only.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// Indexed by Rb470Series, so the order has to follow that enum.
constexpr EnumArray<Rb470Series, const char*, 4> kSeriesNumbers{{{"3", "1", "4", "5"}}};

}  // namespace

FormImportRb470::FormImportRb470(const Services& services, const Settings& settings, Rb470Link& link,
                                 RecordBrowser& browser, QWidget* parent)
    : TransferWindow(strings::kImportLinesInBuffer, parent),
      services_(services),
      settings_(settings),
      link_(link),
      browser_(browser),
      instruction_(MakeLabel("Label1")),
      import_(AddButton("CommandImport", strings::kImportStart, [this] { Import(); })) {
  setObjectName("FormImportRb470");
  AddAboveButtons(instruction_);
  EnableWhileIdle(AddButton("CommandStore", strings::kImportStore, [this] { Store(); }), services_.activity);
  AddButton("CommandView", strings::kImportView, [this] { View(); });
  EnableWhileIdle(AddButton("Command1", strings::kImportConfigure, [this] { emit ConfigureWanted(); }),
                  services_.activity);
  AddButton("CommandCancel", strings::kCancel, [this] { Cancel(); });
  SetupWindow();

  const auto showCount = [this] { ShowCount(link_.Buffer().Received().lines.size()); };
  // Pushed lines wait for the window, even if another series has been chosen since.
  PushesRecords(link_.Buffer().Received().series) ? showCount() : link_.DiscardAll();
  connect(&link_, &Rb470Link::BufferChanged, this, showCount);
  connect(&services_.activity, &Activity::Changed, this, &FormImportRb470::EnableButtons);
}

void FormImportRb470::FollowSeries() {
  SetupWindow();
  // Replaces the title that SetupWindow has just set: for series 4, " S4" takes the place of "
  // Series 4".
  setWindowTitle(strings::kImportRb470Title + QString(" S") + kSeriesNumbers[settings_.rb470.Series()]);
}

void FormImportRb470::SetupWindow() {
  const Rb470Series series = settings_.rb470.Series();
  setWindowTitle(strings::kImportRb470Title + QString(" Series ") + kSeriesNumbers[series]);
  // A series that does not push gets the series 5 text too, but the label is hidden for it.
  instruction_->setText(series == Rb470Series::S4 ? strings::kSeries4Instruction
                                                  : strings::kSeries5Instruction);
  instruction_->setVisible(PushesRecords(series));
  EnableButtons();
}

void FormImportRb470::EnableButtons() {
  // A pushing series is not asked for its tests, so Import stays off for it even when no job runs.
  import_->setEnabled(!PushesRecords(settings_.rb470.Series()) && !services_.activity.IsJobRunning());
}

void FormImportRb470::Import() {
  DataRequest request;
  if (settings_.rb470.Series() == Rb470Series::S3) {
    // The last request is moved out here and set again only after one that was sent, so cancelling
    // the filter or failing to open the port forgets it.
    FormRB470Filter filter(services_, browser_, std::exchange(lastRequest_, {}), this);
    if (filter.exec() != Accepted) return;
    request = filter.Request();
  }
  Rb470Link::Request sent = Rb470Link::Request::NotSent;
  WhileBusy([&] { sent = link_.StartRB470Import(request); });
  if (sent == Rb470Link::Request::Sent) lastRequest_ = request;
  // NotSent keeps the window open for another try.
  if (sent == Rb470Link::Request::PortLost) reject();
}

// An instrument may go on sending while the question is open and the records are stored. Those lines stay,
// and so does the window.
void FormImportRb470::Store() {
  // A copy, so the question, the storing and the discarding all deal with the same lines.
  const ReceivedLines received = link_.Buffer().Received();
  if (received.lines.isEmpty()) {
    return services_.prompts.Tell(
        settings_.rb470.Series() == Rb470Series::S3
            ? "The import buffer is empty. Click on 'import' first."
            : "The import buffer is empty, export record(s) from your audiometer first",
        strings::kErrorTitle);
  }
  const QString question = "Are you sure you want to save %1 record(s) into the database?";
  if (!services_.prompts.AskYesNo(question.arg(received.lines.size()), "Are you sure?")) return;

  const auto askPatient = [this](const PatientQuestion& patient, RB470Record& record) {
    FormS1PatSex(services_.prompts, patient, record, this).exec();
  };
  // After a failure the lines of the records stored go, so that Store goes on from the first that was not.
  WhileBusy([&] {
    qsizetype linesDone = 0;
    const bool leftByFailure = received.firstNumber == leftByFailure_;
    const bool finished =
        StoreImportDataInDatabase(services_, settings_, received, askPatient, &linesDone, leftByFailure);
    link_.Discard({received.series, received.lines.first(linesDone), received.firstNumber});
    if (!finished) leftByFailure_ = received.firstNumber + linesDone;
  });
  if (link_.Buffer().Received().lines.isEmpty()) accept();
}

void FormImportRb470::View() {
  // The line still arriving is shown as the last one, though Store and the count leave it out.
  const LineBuffer& buffer = link_.Buffer();
  const ReceivedLines& received = buffer.Received();
  FormViewRB470(services_, received.series, received.lines + QStringList(buffer.PartialLine()), this).exec();
}

void FormImportRb470::Cancel() {
  // While work runs, its lines are left in the buffer.
  if (!IsBusy()) link_.DiscardAll();
  reject();
}

// Only a request can be stopped. A pushing instrument is still listened to, and storing runs to its end.
void FormImportRb470::Stop() {
  if (!PushesRecords(settings_.rb470.Series())) link_.Stop();
}

}  // namespace selvanix::mirelton
