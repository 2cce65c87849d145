#pragma once

#include <QTableView>

#include "mirelton/patients/record_browser.h"

namespace selvanix::mirelton {

// The Register page of either window. Its highlighted row is always the register's current one.
class RegisterGrid final : public QTableView {
  Q_OBJECT

 public:
  explicit RegisterGrid(RecordBrowser& browser, QWidget* parent = nullptr);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  bool viewportEvent(QEvent* event) override;

 private:
  void FormatRegisterGrid();
  void FollowRegister();

  RecordBrowser& browser_;
};

}  // namespace selvanix::mirelton
