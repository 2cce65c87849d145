#pragma once

#include <QPoint>
#include <QSize>
#include <QStringList>

#include "support/child_process.h"

namespace selvanix {

// A screen of 1366 by 768 that only this test uses, worked from outside with xdotool. It has no window
// manager. A window is named by a part of its title, in which "$" stands for the title's end. Every call
// waits for that window, and throws when it does not come.
class VirtualDesktop {
 public:
  VirtualDesktop();

  // The test's own environment, with this screen as the display.
  const QProcessEnvironment& Environment() const { return environment_; }

  bool HasWindow(const QString& title) const { return !FindWindow(title).isEmpty(); }
  void AwaitWindow(const QString& title, Milliseconds timeout = kPatience) const;
  void AwaitNoWindow(const QString& title, Milliseconds timeout = kPatience) const;

  QSize WindowSize(const QString& title) const;

  // The position counts from the window's top left corner.
  void Click(const QString& title, QPoint position) const;

  // Keys by their X names: {"alt+t", "Down", "Return"}.
  void PressKeys(const QString& title, const QStringList& keys) const;
  void TypeText(const QString& title, const QString& text) const;

 private:
  // The identifier of the newest visible window with that title, or nothing.
  QString FindWindow(const QString& title) const;
  QString WindowId(const QString& title, Milliseconds timeout = kPatience) const;
  void Focus(const QString& title) const;
  QString Xdotool(const QStringList& arguments) const;

  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
  ChildProcess server_;
};

}  // namespace selvanix
