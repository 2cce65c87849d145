/*
 * Runs real programs through SystemLauncher and watches a window of the test's own meanwhile.
 * RunAndWait holds up the test body, so the checks for that time sit in a timer callback, which
 * the event loop runs during the wait.
 */
#include "platform/processes.h"

#include <sys/stat.h>

#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "support/testing.h"

namespace selvanix {
namespace {

class CountingWindow final : public QWidget {
 public:
  int paints = 0;
  int inputs = 0;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
  void keyPressEvent(QKeyEvent* /*event*/) override { ++inputs; }
  void mousePressEvent(QMouseEvent* /*event*/) override { ++inputs; }
};

// The program is cat, which ends when the pipe that it reads is closed: only then may the wait end.
TEST(SystemLauncher, WhileTheProgramRunsTheWindowsPaintAndDropTheirInput) {
  const ScratchFolder folder;
  const QString pipe = folder.File("pipe");
  // Opening a pipe for reading blocks until a writer opens it, so cat cannot end early.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), S_IRUSR | S_IWUSR), 0);
  CountingWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  bool waited = false;
  QTimer::singleShot(0, [&] {
    waited = true;
    const int paints = window.paints;
    window.repaint();
    EXPECT_GT(window.paints, paints);
    QTest::keyClick(&window, Qt::Key_A);
    QTest::mouseClick(&window, Qt::LeftButton);
    EXPECT_FALSE(window.close());
    // The temporary QFile closes at once, so cat meets the end of its input and ends.
    EXPECT_TRUE(QFile(pipe).open(QIODevice::WriteOnly));
  });
  EXPECT_TRUE(SystemLauncher().RunAndWait("/bin/cat", {pipe}, folder));
  EXPECT_TRUE(waited);
  // Still zero after the wait: the input was dropped, not queued for later.
  EXPECT_EQ(window.inputs, 0);
  EXPECT_TRUE(window.isVisible());

  QTest::keyClick(&window, Qt::Key_A);
  EXPECT_EQ(window.inputs, 1);
  EXPECT_FALSE(SystemLauncher().RunAndWait(folder.File("none"), {}, folder));
}

}  // namespace
}  // namespace selvanix
