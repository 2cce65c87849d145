#pragma once

#include <QWidget>

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"

class QLineEdit;

namespace selvanix::mirelton {

class RecordWindow;

// The configuration window's Database Setup tab.
class DatabaseTab final : public QWidget {
  Q_OBJECT

 public:
  DatabaseTab(const Services& services, Settings& settings, User& user, RecordWindow& mainWindow);

 signals:
  void Kx470PortWanted();
  void DatabaseLost();

 private:
  void Browse();

  const Services services_;
  Settings& settings_;
  QLineEdit* path_;
};

}  // namespace selvanix::mirelton
