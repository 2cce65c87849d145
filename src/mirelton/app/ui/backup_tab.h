#pragma once

#include <functional>

#include <QWidget>

#include "mirelton/core/services.h"

namespace selvanix::mirelton {

// The configuration window's Backup/Repair tab. Both need the database to themselves.
class BackupTab final : public QWidget {
  Q_OBJECT

 public:
  explicit BackupTab(const Services& services);

 private:
  void MakeBackup();
  void Repair();
  void WorkOnFile(const QString& context, const std::function<void()>& work);

  const Services services_;
};

}  // namespace selvanix::mirelton
