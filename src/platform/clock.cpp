/*
 * Reads the system's wall clock and its steady clock, and offers a wait that runs an event loop
 * beside one that blocks the thread.
 */
#include "platform/clock.h"

#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace selvanix {

QDateTime SystemClock::Now() const {
  return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
}

Milliseconds SystemClock::Elapsed() const {
  return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::Wait(Milliseconds duration) {
  if (duration <= Milliseconds::zero()) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  // Handlers run inside this call, so the caller's state may have changed when it returns.
  loop.exec();
}

void SystemClock::Sleep(Milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace selvanix
