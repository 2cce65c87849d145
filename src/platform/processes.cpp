#include "platform/processes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace selvanix {
namespace {

// Drops the user's input for as long as it lives. QEventLoop::ExcludeUserInputEvents would only hold the
// clicks back and deliver them all afterwards.
class InputBlocker final : public QObject {
 public:
  InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (!event->isInputEvent() && type != QEvent::Shortcut && type != QEvent::Close) return false;
    event->ignore();
    return true;
  }
};

}  // namespace

bool SystemLauncher::RunAndWait(const QString& program, const QStringList& arguments,
                                const Folder& workingFolder) {
  QProcess process;
  process.setWorkingDirectory(workingFolder.Path());
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, arguments);
  if (!process.waitForStarted(-1)) return false;

  const InputBlocker blocker;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  if (process.state() != QProcess::NotRunning) loop.exec();
  return true;
}

}  // namespace selvanix
