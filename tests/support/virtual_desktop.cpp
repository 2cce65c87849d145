/*
 * Runs a private X server and works its windows through xdotool, one short process per command.
 * The constructor must learn the display number first, since each later command finds the screen
 * through environment_. Input goes through Focus, which in turn waits for the window through
 * WindowId.
 */
#include "support/virtual_desktop.h"

#include <stdexcept>

#include <QRegularExpression>

namespace selvanix {
namespace {

void Require(bool condition, const QString& otherwise) {
  if (!condition) throw std::runtime_error(otherwise.toStdString());
}

// xdotool searches by POSIX pattern.
QString AsPattern(QString text) { return text.replace(QRegularExpression(R"(([.^*+?()[{|\\]))"), R"(\\1)"); }

}  // namespace

// The server picks a free display and prints its number when it is ready.
VirtualDesktop::VirtualDesktop()
    : server_("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"},
              environment_) {
  // The wait also ends when the server exits, so a failed start is reported without using up the
  // timeout.
  Require(WaitUntil([this] { return server_.canReadLine() || !server_.IsRunning(); }) && server_.IsRunning(),
          "Xvfb did not start");
  // A printed "99" becomes the display ":99".
  environment_.insert("DISPLAY", ':' + QString(server_.readLine().trimmed()));
  environment_.insert("QT_QPA_PLATFORM", "xcb");
}

void VirtualDesktop::AwaitWindow(const QString& title, Milliseconds timeout) const {
  WindowId(title, timeout);
}

// This also succeeds at once if the window has not opened yet, so await its opening first.
void VirtualDesktop::AwaitNoWindow(const QString& title, Milliseconds timeout) const {
  Require(WaitUntil([&] { return !HasWindow(title); }, timeout), "This window stays open: " + title);
}

QSize VirtualDesktop::WindowSize(const QString& title) const {
  // Takes the first pair such as "800x600" from the output. Without a match both numbers are 0.
  const auto size =
      QRegularExpression(R"((\d+)x(\d+))").match(Xdotool({"getwindowgeometry", WindowId(title)}));
  return {size.captured(1).toInt(), size.captured(2).toInt()};
}

void VirtualDesktop::Click(const QString& title, QPoint position) const {
  Focus(title);
  Xdotool({"mousemove", "--window", WindowId(title), QString::number(position.x()),
           QString::number(position.y()), "click", "1"});
}

void VirtualDesktop::PressKeys(const QString& title, const QStringList& keys) const {
  Focus(title);
  Xdotool(QStringList{"key", "--delay", "50"} + keys);
}

void VirtualDesktop::TypeText(const QString& title, const QString& text) const {
  Focus(title);
  // The "--" keeps text that begins with a dash from being read as an option.
  Xdotool({"type", "--", text});
}

QString VirtualDesktop::FindWindow(const QString& title) const {
  // The search prints one identifier per line and the last is taken. No match leaves the text
  // empty, which HasWindow and WindowId read as no window.
  return Xdotool({"search", "--onlyvisible", "--name", AsPattern(title)}).section('\n', -1);
}

QString VirtualDesktop::WindowId(const QString& title, Milliseconds timeout) const {
  QString id;
  // Each try stores its result in `id`, so the window returned is the very one that ended the
  // wait.
  const auto found = [&] { return !(id = FindWindow(title)).isEmpty(); };
  Require(WaitUntil(found, timeout), "No window came with the title: " + title);
  return id;
}

// Nothing outside a program shows when it has taken note of the focus, and its shortcuts work only from then
// on.
void VirtualDesktop::Focus(const QString& title) const {
  const QString id = WindowId(title);
  Xdotool({"windowraise", id, "windowfocus", id});
  SystemClock().Wait(Milliseconds(200));
}

// The exit code is not looked at, because a search without a match is an ordinary outcome while
// waiting.
QString VirtualDesktop::Xdotool(const QStringList& arguments) const {
  ChildProcess xdotool("xdotool", arguments, environment_);
  Require(WaitUntil([&] { return !xdotool.IsRunning(); }), "xdotool hangs: " + arguments.join(' '));
  return xdotool.readAllStandardOutput().trimmed();
}

}  // namespace selvanix
