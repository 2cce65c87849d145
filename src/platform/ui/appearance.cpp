#include "platform/ui/appearance.h"

#include <QApplication>
#include <QStyle>

#include "platform/system_info.h"

// Q_INIT_RESOURCE works only outside a namespace.
static void LoadSuiteIcons() { Q_INIT_RESOURCE(suite_icons); }

namespace selvanix {

void SetUpApplication(const QString& programName) {
  LoadSuiteIcons();
  QApplication::setApplicationName(programName);
  QApplication::setApplicationVersion(SuiteVersion());
  QApplication::setWindowIcon(SvgIcon("logo"));

  // Charts, notices and icons are coloured for a light background.
  QApplication::setStyle("Fusion");
  QPalette palette(QColor(0xF1, 0xF3, 0xF5), QColor(0xF1, 0xF3, 0xF5));
  palette.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF8, 0xFA));
  palette.setColor(QPalette::Highlight, QColor(0x1F, 0x6F, 0x8B));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, QColor(0x1F, 0x6F, 0x8B));
  QApplication::setPalette(palette);
}

QIcon SvgIcon(const QString& name) { return QIcon(":/icons/" + name + ".svg"); }

}  // namespace selvanix
