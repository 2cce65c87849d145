/*
 * Gives the application its name, version, icon, style and colours. SetUpApplication() loads the
 * icon resources first, because the window icon and the style's message icons are both fetched
 * from them through SvgIcon(). The style changes a few hints and icons of Fusion and passes the
 * rest on.
 */
#include "platform/ui/appearance.h"

#include <QApplication>
#include <QProxyStyle>

#include "platform/system_info.h"

// Q_INIT_RESOURCE works only outside a namespace.
static void LoadSuiteIcons() { Q_INIT_RESOURCE(suite_icons); }

namespace selvanix {
namespace {

class SuiteStyle final : public QProxyStyle {
 public:
  SuiteStyle() : QProxyStyle("Fusion") {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    // The hint is returned as a character code, so passwords show as asterisks.
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, result);
  }

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    // These four are the pictures of message boxes; other standard icons stay those of Fusion.
    switch (icon) {
      case SP_MessageBoxInformation:
        return SvgIcon("information");
      case SP_MessageBoxQuestion:
        return SvgIcon("questions");
      case SP_MessageBoxWarning:
        return SvgIcon("warning");
      case SP_MessageBoxCritical:
        return SvgIcon("cancel");
      default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
  }
};

}  // namespace

void SetUpApplication(const QString& programName) {
  // Must come before the first SvgIcon(), whose paths lead into these resources.
  LoadSuiteIcons();
  QApplication::setApplicationName(programName);
  QApplication::setApplicationVersion(SuiteVersion());
  QApplication::setWindowIcon(SvgIcon("logo"));

  // Charts, notices and icons are coloured for a light background.
  QApplication::setStyle(new SuiteStyle);
  const QColor window(0xF1, 0xF3, 0xF5);
  // Qt derives the remaining colours from the button and window colours given here; the lines
  // below replace single ones, so they have to follow.
  QPalette palette(window, window);
  // A box that takes no input must not look like one waiting for it.
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  palette.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF8, 0xFA));
  palette.setColor(QPalette::Highlight, QColor(0x1F, 0x6F, 0x8B));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, QColor(0x1F, 0x6F, 0x8B));
  QApplication::setPalette(palette);
}

// The name is not checked: a misspelt one still returns an icon object, but one with nothing to
// draw.
QIcon SvgIcon(const QString& name) { return QIcon(":/icons/" + name + ".svg"); }

}  // namespace selvanix
