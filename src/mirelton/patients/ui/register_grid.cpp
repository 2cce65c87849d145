/*
 * Shows the browser's register as a read-only table with one whole row highlighted, and keeps that
 * highlight and the register's current row in step both ways. A move made in the grid reaches the
 * browser through currentChanged; a move made elsewhere comes back by CurrentRowChanged to
 * FollowRegister. The exchange stops as soon as the two rows agree.
 */
#include "mirelton/patients/ui/register_grid.h"

#include <algorithm>

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

RegisterGrid::RegisterGrid(RecordBrowser& browser, QWidget* parent) : QTableView(parent), browser_(browser) {
  setModel(&browser_.GetRegister());
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setHorizontalScrollMode(ScrollPerPixel);
  setAlternatingRowColors(true);
  setTabKeyNavigation(false);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  FormatRegisterGrid();

  connect(&browser_.GetRegister(), &Register::CurrentRowChanged, this, &RegisterGrid::FollowRegister);
}

// The grid then goes back to wherever the register really stands, so a move that the browser does
// not carry out leaves the highlight on the old row.
void RegisterGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  browser_.MoveToRow(current.row());
  FollowRegister();
}

// Ctrl would otherwise move the current row without the highlight, or take the highlight away.
QItemSelectionModel::SelectionFlags RegisterGrid::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* /*event*/) const {
  return index.isValid() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                         : QItemSelectionModel::NoUpdate;
}

// A cell too narrow for its text, such as a long category, shows the whole of it under the pointer.
bool RegisterGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  // Over no cell the index is invalid and the text empty; showing an empty tip hides the one on
  // show.
  const QModelIndex index = indexAt(help->pos());
  const QString text = index.data().toString();
  // The room that the item delegate leaves for the text, a margin on either side.
  const int room = visualRect(index).width() - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  if (fontMetrics().horizontalAdvance(text) > room) {
    QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
  } else {
    QToolTip::hideText();
  }
  return true;
}

void RegisterGrid::FormatRegisterGrid() {
  for (const Column column : EnumValues<Column, kColumnCount>()) {
    const ColumnInfo& info = kColumns[column];
    const int section = static_cast<int>(column);
    // The sample has three characters more than a date, which leaves room beside it.
    const int dateWidth =
        info.kind == ColumnInfo::Kind::Date ? fontMetrics().horizontalAdvance("00/00/0000 00") : 0;
    setColumnWidth(section, std::max({TwipsToPixels(info.twips), horizontalHeader()->sectionSizeHint(section),
                                      dateWidth}));
  }
  setColumnHidden(static_cast<int>(Column::Categorisation), browser_.GetRegister().GetSide() == Side::Vision);
}

void RegisterGrid::FollowRegister() {
  // Setting the index calls currentChanged, which calls this again. The comparison ends that round
  // trip, since by then the rows are equal.
  const int row = browser_.GetRegister().CurrentRow();
  if (currentIndex().row() != row) setCurrentIndex(model()->index(row, 0));
}

}  // namespace selvanix::mirelton
