/*
 * Opens the import and export windows from the menu and listens to the serial link that both of
 * them use. The link belongs to this object and not to a window, so pushed lines can arrive while
 * no window is open, and then bring up the import window. The series in the settings decides
 * whether the export is offered: ResetRB470Link() turns it off, FollowSeries() turns it on again.
 */
#include "mirelton/exchange/rb470/ui/rb470_commands.h"

#include <QAction>

#include "mirelton/exchange/rb470/ui/form_export_rb470.h"
#include "mirelton/exchange/rb470/ui/form_import_rb470.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

Rb470Commands::Rb470Commands(RecordWindow& window, const Services& services, const Settings& settings,
                             SerialPort& port)
    : window_(window), services_(services), settings_(settings), link_(services, settings.rb470, port) {
  using enum Commands::When;
  window_.GetCommands().On("mnuImportRB470", Browsing, [this] { ShowImportWindow(); });
  window_.GetCommands().On("mnuExportRB470", Browsing, [this] { ShowExportWindow(); });

  connect(&link_, &Rb470Link::BufferChanged, this, &Rb470Commands::ShowPointer);
  // Once open, the window does not take the focus again with every line.
  connect(&link_, &Rb470Link::LinesPushed, this, [this] {
    if (!importWindow_ || !importWindow_->isVisible()) ShowImportWindow();
  });
}

void Rb470Commands::FollowSeries() {
  // This only ever turns the export on. For any other series the action is left as it is.
  if (settings_.rb470.Series() == Rb470Series::S3)
    window_.GetCommands().Action("mnuExportRB470")->setEnabled(true);
  if (importWindow_) importWindow_->FollowSeries();
}

void Rb470Commands::ResetRB470Link() {
  if (!PushesRecords(settings_.rb470.Series())) return;
  link_.ResetRB470Link();
  window_.GetCommands().Action("mnuExportRB470")->setEnabled(false);
}

void Rb470Commands::ShowImportWindow() {
  importWindow_ = ShowModeless<FormImportRb470>(window_, services_, settings_, link_, window_.Browser());
  // This runs each time the window is shown. The unique connection keeps a window that was already
  // open from passing the signal on twice, and it works only with a member function as the target,
  // not with a lambda.
  connect(importWindow_, &TransferWindow::ConfigureWanted, this, &Rb470Commands::ConfigureWanted,
          Qt::UniqueConnection);
}

void Rb470Commands::ShowExportWindow() {
  auto* form = ShowModeless<FormExportRB470>(window_, services_, link_, window_.Browser());
  connect(form, &TransferWindow::ConfigureWanted, this, &Rb470Commands::ConfigureWanted,
          Qt::UniqueConnection);
}

// Busy while a pushed line is on its way. A job has the pointer to itself.
void Rb470Commands::ShowPointer() {
  if (services_.activity.IsJobRunning()) return;
  const LineBuffer& buffer = link_.Buffer();
  // The series is the one noted in the buffer, not the one now in the settings.
  const bool arriving = PushesRecords(buffer.Received().series) && !buffer.PartialLine().isEmpty();
  arriving ? window_.setCursor(Qt::BusyCursor) : window_.unsetCursor();
}

}  // namespace selvanix::mirelton
