#include "mirelton/patients/ui/register_dialogs.h"

#include <QEvent>

#include "mirelton/patients/ui/form_filter.h"
#include "mirelton/patients/ui/form_find.h"
#include "mirelton/patients/ui/form_sort.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// A register dialog left open would act on a window that is no longer there to be seen.
class ClosedWithWindow final : public QObject {
 public:
  explicit ClosedWithWindow(RecordWindow& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Minimising the window hides it too, but only as the window system's doing.
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
      for (QDialog* dialog : window_.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<FormFind*>(dialog) || qobject_cast<FormSort*>(dialog) ||
            qobject_cast<FormFilter*>(dialog)) {
          dialog->close();
        }
      }
    }
    return false;
  }

 private:
  RecordWindow& window_;
};

// Closing only hides this one, so its boxes keep their texts.
void ShowFilter(RecordWindow& window, const Services& services) {
  auto* dialog = window.findChild<FormFilter*>(QString(), Qt::FindDirectChildrenOnly);
  if (!dialog) dialog = new FormFilter(services, window.Browser(), &window);
  ShowInFront(dialog);
}

}  // namespace

void AddRegisterDialogs(RecordWindow& window, const Services& services) {
  using enum Commands::When;
  new ClosedWithWindow(window);
  Commands& commands = window.GetCommands();
  // Closing deletes these two, so each opening starts afresh.
  commands.On("mnuFind", Browsing,
              [&window, services] { ShowModeless<FormFind>(window, services, window.Browser()); });
  commands.On("mnuSort", Browsing,
              [&window, services] { ShowModeless<FormSort>(window, services, window.Browser()); });
  commands.On("mnuFilter", Browsing, [&window, services] { ShowFilter(window, services); });
}

}  // namespace selvanix::mirelton
