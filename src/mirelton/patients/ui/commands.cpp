#include "mirelton/patients/ui/commands.h"

#include <QMenuBar>
#include <QToolBar>

#include "platform/ui/appearance.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

void Commands::AddMenus(const QList<MenuItem>& items) {
  QList<QWidget*> parents{window_.menuBar()};
  for (qsizetype i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    parents.resize(item.level);
    QWidget* parent = parents.last();
    QAction* action = nullptr;
    if (i + 1 < items.size() && items[i + 1].level > item.level) {
      auto* menu = new QMenu(item.text, parent);
      parents << menu;
      action = menu->menuAction();
    } else {
      action = new QAction(item.text, parent);
      action->setSeparator(item.text.isEmpty());
      if (item.ctrlKey)
        action->setShortcut(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(item.ctrlKey)));
      LeadTo(item.name, action);
    }
    parent->addAction(action);
    Keep(action, item.name);
  }
}

void Commands::AddToolbar(const QString& name, const QList<ToolButton>& buttons) {
  auto* toolbar = MakeNamed<QToolBar>(name);
  toolbar->setIconSize({32, 32});
  toolbar->setMovable(false);
  toolbar->toggleViewAction()->setVisible(false);
  window_.addToolBar(toolbar);

  for (const ToolButton& button : buttons) {
    if (!button.key) {
      toolbar->addSeparator();
      continue;
    }
    QAction* action = toolbar->addAction(SvgIcon(button.icon), QString(button.tip).remove('&'));
    action->setToolTip(button.tip);
    LeadTo(button.command, action);
    connect(action, &QAction::triggered, this, &Commands::ToolButtonPressed);
    Keep(action, button.key);
  }
}

void Commands::On(const QString& name, When when, std::function<void()> handler, const QString& context) {
  handlers_[name] = {when, std::move(handler),
                     context.isEmpty() ? " (" + name.toLower() + "_click:954)" : context};
}

void Commands::Run(const QString& name) {
  const auto handler = handlers_.constFind(name);
  if (handler == handlers_.cend() || services_.activity.IsJobRunning()) return;
  if (handler->when == (editor_.IsEditing() ? When::Browsing : When::Editing)) return;
  // A register that could not be read is read again at the user's next step, which it then takes, whether
  // the file can be read now or the user is told again that it cannot: the user is to see what the file
  // holds before anything acts on it, on the shown test or on the whole register. Leaving asks nothing of
  // what the window shows: Exit, and the vision window's way back, after which the audiogram window lists
  // its own.
  const bool leaves = name == "mnuExit" || name == "mnuAudiology";
  if (!leaves && browser_.ListIfUnlisted()) return;
  services_.errors.Attempt(handler->context, handler->run);
}

bool Commands::Handles(const QAction& action) const { return handlers_.contains(action.data().toString()); }

void Commands::LeadTo(const QString& command, QAction* action) {
  action->setData(command);
  connect(action, &QAction::triggered, this, [this, command] { Run(command); });
}

void Commands::Keep(QAction* action, const QString& name) {
  action->setObjectName(name);
  actions_.insert(name, action);
}

}  // namespace selvanix::mirelton
