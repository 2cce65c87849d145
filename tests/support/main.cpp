#include <gmock/gmock.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/ui/appearance.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);

  // No test needs a display or may touch the developer's own settings.
  const QTemporaryDir configuration;
  qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", configuration.path().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C.UTF-8");

  const QApplication application(argc, argv);
  selvanix::SetUpApplication("Tests");
  return RUN_ALL_TESTS();
}
