#pragma once

#include <functional>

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
  // Browse writes the settings file at once, as `settingsToSave` gives it.
  DatabaseTab(const Services& services, Settings& settings, User& user, RecordWindow& mainWindow,
              std::function<Settings()> settingsToSave);

 signals:
  void Kx470PortWanted();
  void DatabaseLost();

 private:
  void Browse();

  const Services services_;
  Settings& settings_;
  std::function<Settings()> settingsToSave_;
  QLineEdit* path_;
};

}  // namespace selvanix::mirelton
