#pragma once

#include <QDialog>

#include "mirelton/audiometry/age_correction.h"
#include "mirelton/core/error_log.h"

class QLabel;
class QTableWidget;

namespace selvanix::mirelton {

// Lists the age corrections of either sex and looks one up. The button that opens it is always hidden.
class FrmAgeTables final : public QDialog {
  Q_OBJECT

 public:
  FrmAgeTables(const AgeCorrectionTables& tables, ErrorLog& errors, QWidget* parent = nullptr);

 private:
  QWidget* MakeMenuBar();
  QLayout* MakeCalculator();
  void FillAgeTable(const QString& title, const AgeCorrectionTables::Table& table);

  const AgeCorrectionTables tables_;
  ErrorLog& errors_;
  QLabel* title_;
  QTableWidget* grid_;
};

}  // namespace selvanix::mirelton
