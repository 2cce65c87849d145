#include "mirelton/patients/ui/register_dialogs.h"

#include "mirelton/patients/ui/form_filter.h"
#include "mirelton/patients/ui/form_find.h"
#include "mirelton/patients/ui/form_sort.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

bool HasModalDialogs(RecordWindow& window) {
  return window.Browser().GetRegister().GetSide() == Side::Vision;
}

void ShowModal(QDialog& dialog) {
  PinToCorner(&dialog);
  dialog.exec();
}

template <typename Dialog>
void ShowAnew(RecordWindow& window, const Services& services) {
  if (HasModalDialogs(window)) {
    Dialog dialog(services, window.Browser(), &window);
    ShowModal(dialog);
  } else {
    ShowModeless<Dialog>(window, services, window.Browser());
  }
}

// Closing only hides this one, so its boxes keep their texts.
void ShowFilter(RecordWindow& window, const Services& services) {
  auto* dialog = window.findChild<FormFilter*>(QString(), Qt::FindDirectChildrenOnly);
  if (!dialog) dialog = new FormFilter(services, window.Browser(), &window);
  HasModalDialogs(window) ? ShowModal(*dialog) : ShowInFront(dialog);
}

}  // namespace

void AddRegisterDialogs(RecordWindow& window, const Services& services) {
  using enum Commands::When;
  Commands& commands = window.GetCommands();
  commands.On("mnuFind", Browsing, [&window, services] { ShowAnew<FormFind>(window, services); });
  commands.On("mnuSort", Browsing, [&window, services] { ShowAnew<FormSort>(window, services); });
  commands.On("mnuFilter", Browsing, [&window, services] { ShowFilter(window, services); });
}

}  // namespace selvanix::mirelton
