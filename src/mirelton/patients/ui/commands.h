#pragma once

#include <functional>

#include <QHash>
#include <QMainWindow>

#include "mirelton/patients/record_browser.h"

namespace selvanix::mirelton {

// A window's operations, by the names of their menu items. Menus and toolbar are two ways to the same
// handlers. No command runs during a job, and each is the edge at which its failures are reported.
class Commands final : public QObject {
  Q_OBJECT

 public:
  // A menu of the bar has level 1, its items level 2, and theirs level 3. No text makes a separator.
  struct MenuItem {
    int level;
    const char* name;
    QString text;
    char ctrlKey = 0;
  };

  // No key makes a separator.
  struct ToolButton {
    const char* key = nullptr;
    const char* icon = nullptr;
    QString tip;
    const char* command = nullptr;
  };

  // In any other mode the command does nothing, without a word.
  enum class When { Always, Browsing, Editing };

  Commands(QMainWindow& window, const Services& services, const RecordEditor& editor, RecordBrowser& browser)
      : window_(window), services_(services), editor_(editor), browser_(browser) {}

  void AddMenus(const QList<MenuItem>& items);
  void AddToolbar(const QString& name, const QList<ToolButton>& buttons);

  // A failure is reported with `context`, by default " (<name>_click:954)".
  void On(const QString& name, When when, std::function<void()> handler, const QString& context = {});
  void Run(const QString& name);

  // True when a menu item or toolbar button leads to a command that has been given its handler.
  bool Handles(const QAction& action) const;

  // A menu or its item by name, or a toolbar button by key.
  QAction* Action(const QString& name) const { return actions_.value(name); }

 signals:
  void ToolButtonPressed();

 private:
  struct Handler {
    When when;
    std::function<void()> run;
    QString context;
  };

  void LeadTo(const QString& command, QAction* action);
  void Keep(QAction* action, const QString& name);

  QMainWindow& window_;
  const Services services_;
  const RecordEditor& editor_;
  RecordBrowser& browser_;
  QHash<QString, Handler> handlers_;
  QHash<QString, QAction*> actions_;
};

}  // namespace selvanix::mirelton
