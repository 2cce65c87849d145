/*
 * Builds a fixed column of centred widgets, from the logo and the versions down to the OK button.
 * The version of the second program is read from its file in the program folder while the dialog
 * is being built. The web site, support address and notice add their widgets only when their text
 * is not empty.
 */
#include "mirelton/app/ui/frm_about.h"

#include <QVBoxLayout>

#include "instrument/records/file_names.h"
#include "mirelton/app/ui/logo.h"
#include "mirelton/core/product.h"
#include "mirelton/core/string_table.h"
#include "platform/system_info.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

QLabel* MakeLink(const QString& name, const QString& address, const QString& url) {
  auto* link = MakeNamed<QLabel>(
      name, QString(R"(<a href="%1">%2</a>)").arg(url.toHtmlEscaped(), address.toHtmlEscaped()));
  // Hands a click to the desktop's own handler; without it the label would only emit
  // linkActivated.
  link->setOpenExternalLinks(true);
  return link;
}

}  // namespace

FrmAbout::FrmAbout(const Folder& programFolder, QWidget* parent) : QDialog(parent) {
  NameDialog(this, "frmAbout", QString(strings::kAbout) + ' ' + kProductTitle);
  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->setContentsMargins(32, 20, 32, 14);
  layout->setSpacing(10);
  const auto add = [layout](QWidget* widget) { layout->addWidget(widget, 0, Qt::AlignHCenter); };

  QLabel* title = MakeLabel("lblTitle", kProductTitle);
  SetBold(title);
  // A version that cannot be read leaves words in its place, and the dialog still opens.
  const QString fendraVersion =
      FileVersion(programFolder.Program(instrument::kFendraProgram)).value_or(" version unavailable");
  add(MakeLogo());
  add(title);
  add(MakeLabel("lblVersion", strings::kVersion + SuiteVersion() + "   Fendra v" + fendraVersion));

  if (const QString site = MAKER_WEB_SITE; !site.isEmpty()) {
    // A site given without a scheme gets https, as it would otherwise be a relative link.
    add(MakeLink("Label4", site, site.contains("://") ? site : "https://" + site));
  }
  if (const QString email = MAKER_SUPPORT_EMAIL; !email.isEmpty()) {
    add(MakeLabel("Label5", "for support please contact:"));
    add(MakeLink("Label6", email, "mailto: " + email));
  }
  if (const QString notice = MAKER_NOTICE; !notice.isEmpty()) add(MakeLabel("Label1", notice));

  add(MakeButton("cmdOK", strings::kOk, this, &QDialog::accept));
}

}  // namespace selvanix::mirelton
