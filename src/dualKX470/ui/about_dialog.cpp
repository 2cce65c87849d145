/*
 * Builds the about box in its constructor: an icon on the left beside three rows with name,
 * purpose and suite version, and an OK button below across both columns.
 */
#include "dualKX470/ui/about_dialog.h"

#include <QGridLayout>

#include "dualKX470/ui/dialog_parts.h"
#include "platform/system_info.h"
#include "platform/ui/appearance.h"
#include "platform/ui/widgets.h"

namespace selvanix::kx470 {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  NameDialog(this, "AboutDialog", "About");
  QLabel* icon = MakeLabel("Icon");
  // The pixmap is made for the screen's pixel ratio, so that the icon stays sharp on a scaled
  // display.
  icon->setPixmap(SvgIcon("headphones").pixmap({56, 56}, devicePixelRatio()));
  QLabel* name = MakeLabel("Name", "Selvanix KX470");
  SetBold(name);

  auto* layout = MakeFixedLayout<QGridLayout>(this);
  layout->setHorizontalSpacing(18);
  layout->addWidget(icon, 0, 0, 3, 1);
  layout->addWidget(name, 0, 1);
  layout->addWidget(MakeLabel("Purpose", "Screening audiometry with the KX470 and KX430"), 1, 1);
  layout->addWidget(MakeLabel("Version", "Version " + SuiteVersion()), 2, 1);
  layout->addWidget(MakeDialogButtons(this, {"Ok", "OK"}), 3, 0, 1, 2);
}

}  // namespace selvanix::kx470
