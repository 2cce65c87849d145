/*
 * Takes an export from its questions through the opened port to the user's word on what arrived,
 * or shows the lines that would be sent. Both ways first count the listed tests, which also sizes
 * the progress bar, and then let Rb470Export do the work while the window is busy. Its signals
 * move the bar, and the count shown during an export follows the signal for sending.
 */
#include "mirelton/exchange/rb470/ui/form_export_rb470.h"

#include <algorithm>

#include <QProgressBar>
#include <QPushButton>

#include "mirelton/exchange/rb470/ui/form_view_rb470.h"
#include "mirelton/patients/ui/idle_only.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormExportRB470::FormExportRB470(const Services& services, Rb470Link& link, RecordBrowser& browser,
                                 QWidget* parent)
    : TransferWindow(strings::kExportLinesInBuffer, parent),
      services_(services),
      link_(link),
      browser_(browser),
      export_(services, link, browser.GetRegister()),
      progress_(MakeNamed<QProgressBar>("ProgressBar1")) {
  NameDialog(this, "FormExportRB470", strings::kExportRb470Title);
  AddAboveButtons(progress_);
  // Cancel is added apart from these, as it is not tied to the idle state.
  for (QPushButton* button :
       {AddButton("CommandExport", strings::kExportStart, [this] { Export(); }),
        AddButton("CommandView", strings::kExportView, [this] { View(); }),
        AddButton("CommandConfig", strings::kExportConfigure, [this] { emit ConfigureWanted(); })}) {
    EnableWhileIdle(button, services_.activity);
  }
  AddButton("CommandCancel", strings::kCancel, [this] { reject(); });

  connect(&export_, &Rb470Export::Buffered, progress_, &QProgressBar::setValue);
  connect(&export_, &Rb470Export::Sent, progress_, &QProgressBar::setValue);
  connect(&export_, &Rb470Export::Sent, this, &FormExportRB470::ShowCount);
}

// Both runs send what the register lists, so neither counts nor walks one that could not be read: the
// instrument would be erased, and sent nothing.
void FormExportRB470::Export() {
  if (browser_.ListIfUnlisted()) return;
  Prompts& prompts = services_.prompts;
  const std::optional<int> count = ResetProgress();
  const QString question = "Are you sure you want to export %1 records from the database?";
  if (!count || !prompts.AskYesNo(question.arg(*count), "Confirm Export")) return;
  const std::optional<Rb470Export::Erase> erase = AskErase();
  if (!erase) return;
  // The port is opened after the questions, so backing out leaves it alone.
  if (!link_.OpenForSending()) return reject();

  std::optional<int> sent;
  WhileBusy([&] { sent = export_.Send(*erase); });
  if (sent) {
    // Announced before the question, and so also when the user says that not all arrived.
    emit services_.activity.RecordsChanged();
    if (prompts.AskYesNo(QString("Have %1 record(s) been successfully received?").arg(*sent), "Export")) {
      return accept();
    }
  }
  // Reached when nothing was sent or the user answered no; the window stays open for another try.
  progress_->setValue(0);
  ShowInFront(this);
}

void FormExportRB470::View() {
  if (browser_.ListIfUnlisted() || !ResetProgress()) return;
  std::optional<QStringList> lines;
  WhileBusy([&] { lines = export_.DisplayBuffer(); });
  if (!lines) return;
  ShowCount(lines->size());
  // Whatever series is chosen, the lines are those of series 3.
  FormViewRB470(services_, Rb470Series::S3, *lines, this).exec();
}

// Gives the number of tests, or nothing when they cannot be counted.
std::optional<int> FormExportRB470::ResetProgress() {
  // Stays empty if counting fails, but the bar is set up all the same: its end is 1 for no tests
  // or no count, 40 for 40, and 2001 for 5000.
  std::optional<int> count;
  services_.errors.Attempt(" (countexporttests:954)",
                           [&] { count = CountExportTests(services_.database, browser_.GetRegister()); });
  // A bar without a range would show endless activity.
  progress_->setRange(0, std::clamp<int>(count.value_or(0), 1, kRb470BufferSize));
  progress_->setValue(0);
  return count;
}

// Nothing when the user backs out.
std::optional<Rb470Export::Erase> FormExportRB470::AskErase() {
  const QString question = "Do you wish to erase all existing records in the RB470 audiometer?";
  const Answer answer =
      services_.prompts.Show({question, question, Buttons::YesNoCancel, Severity::Question});
  if (answer == Answer::No) return Rb470Export::Erase::No;
  // A no to the second question backs out of the export; it does not mean exporting without
  // erasing.
  if (answer == Answer::Yes &&
      services_.prompts.AskYesNo("Erase all the records in the RB470. Are you sure?", "Erase and Export")) {
    return Rb470Export::Erase::Yes;
  }
  return std::nullopt;
}

}  // namespace selvanix::mirelton
