/*
 * Lists one age correction table at a time in a read-only grid and looks up single corrections
 * below it. The constructor sizes the grid by the men's table and fills it, and the two menu
 * actions refill the same grid and title through FillAgeTable. The calculator asks the dialog's
 * tables directly with the sex typed in, whichever table is listed.
 */
#include "mirelton/audiometry/ui/frm_age_tables.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/numbers.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// No value gives an empty cell, whereas a correction of zero is shown as 0.
QString CellText(std::optional<int> value) { return value ? QString::number(*value) : QString(); }

// A half goes to the even neighbour: 42.5 gives 42 and 43.5 gives 44.
int WholeNumber(const QLineEdit* box) { return RoundHalfEven(RequireNumber(box->text())); }

}  // namespace

FrmAgeTables::FrmAgeTables(const AgeCorrectionTables& tables, ErrorLog& errors, QWidget* parent)
    : QDialog(parent),
      tables_(tables),
      errors_(errors),
      title_(MakeLabel("LabelTable")),
      grid_(MakeNamed<QTableWidget>("MSFlexGridMale")) {
  NameDialog(this, "frmAgeTables", "Age Correction Tables");
  SetBold(title_);

  const QStringList headings{"Age in years", "1kHz", "2kHz", "3kHz", "4kHz", "6kHz"};
  grid_->setColumnCount(static_cast<int>(headings.size()));
  // Set only here, so FillAgeTable relies on both tables having this many rows.
  grid_->setRowCount(static_cast<int>(tables_.men.size()));
  // The columns must exist by now, as labels are given to existing columns only.
  grid_->setHorizontalHeaderLabels(headings);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setTabKeyNavigation(false);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MakeMenuBar());
  layout->addWidget(title_);
  layout->addWidget(grid_, 1);
  layout->addLayout(MakeCalculator());
  resize(FitToScreen({460, 560}));
  FillAgeTable(strings::kMale, tables_.men);
}

QWidget* FrmAgeTables::MakeMenuBar() {
  auto* bar = new QMenuBar;
  QMenu* menu = bar->addMenu("&Change Table");
  menu->setObjectName("mnuTableType");
  menu->addAction("&Male", this, [this] { FillAgeTable(strings::kMale, tables_.men); })
      ->setObjectName("mnuMale");
  menu->addAction("&Female", this, [this] { FillAgeTable(strings::kFemale, tables_.women); })
      ->setObjectName("mnuFemale");
  return bar;
}

QLayout* FrmAgeTables::MakeCalculator() {
  auto* age = MakeNamed<QLineEdit>("Text1");
  auto* hertz = MakeNamed<QLineEdit>("Text2");
  auto* sex = MakeNamed<QLineEdit>("Text3");
  auto* lookUp = MakeNamed<QPushButton>("Command1", "Command1");
  auto* result = MakeNamed<QLineEdit>("Text4");
  result->setReadOnly(true);
  // The boxes are captured as copied pointers, since these local variables are gone when the
  // button is clicked.
  connect(lookUp, &QPushButton::clicked, this, [=, this] {
    // Cleared first, so that a lookup that fails leaves no earlier result beside the new input.
    result->clear();
    errors_.Attempt(" (agecorrection:954)", [&] {
      result->setText(CellText(tables_.AgeCorrection(WholeNumber(age), WholeNumber(hertz), sex->text())));
    });
  });

  auto* form = new QFormLayout;
  form->addRow("Age in years", age);
  form->addRow("Frequency in Hz", hertz);
  form->addRow(strings::kSex, sex);
  form->addRow(lookUp, result);
  return form;
}

void FrmAgeTables::FillAgeTable(const QString& title, const AgeCorrectionTables::Table& table) {
  title_->setText(title);
  int row = 0;
  for (const auto& [age, corrections] : table) {
    // With 40 rows, row 0 gets " or younger", row 39 gets " or over" and those between show just
    // the age.
    const char* range = row == 0 ? " or younger" : row == grid_->rowCount() - 1 ? " or over" : "";
    int column = 0;
    grid_->setItem(row, column, new QTableWidgetItem(CellText(age) + range));
    // kColumns must run in the order of the headings; stepping before use puts the first
    // correction in column 1, beside the age.
    for (const Frequency frequency : AgeCorrectionTables::kColumns) {
      grid_->setItem(row, ++column, new QTableWidgetItem(CellText(corrections[frequency])));
    }
    ++row;
  }
}

}  // namespace selvanix::mirelton
