#include "mirelton/patients/ui/option_frame.h"

#include <QVBoxLayout>

#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

OptionFrame::OptionFrame(const QString& title, const QStringList& captions, QWidget* parent)
    : QGroupBox(title, parent) {
  setObjectName("Frame1");
  // Wide enough for the title bar of a dialog that holds little else.
  setMinimumWidth(TwipsToPixels(4500));
  QList<OptionRow::Option> options;
  for (const QString& caption : captions) {
    options.append({IndexedName("Option1", static_cast<int>(options.size())), caption});
  }
  options_ = new OptionRow(options);
  options_->Stack();
  (new QVBoxLayout(this))->addWidget(options_);
}

}  // namespace selvanix::mirelton
