#pragma once

#include <functional>

#include <QWidget>

#include "mirelton/core/services.h"

namespace selvanix::mirelton {

class RecordBrowser;

// The configuration window's Backup/Repair tab. Both need the database to themselves.
class BackupTab final : public QWidget {
  Q_OBJECT

 public:
  BackupTab(const Services& services, RecordBrowser& browser);

 signals:
  // The file could not be opened again after the work on it.
  void DatabaseLost();

 private:
  void MakeBackup();
  void Repair();
  void WorkOnFile(const QString& context, const std::function<void()>& work);

  const Services services_;
  RecordBrowser& browser_;
};

}  // namespace selvanix::mirelton
