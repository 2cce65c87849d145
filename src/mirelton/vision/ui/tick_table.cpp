/*
 * Lays out labels and tick boxes in a grid, one row per call, with rows_ as the next free row.
 * Column 0 is kept for headings, so index 0 stands in column 1 in every row and labels line up
 * with their boxes.
 */
#include "mirelton/vision/ui/tick_table.h"

#include <QCheckBox>
#include <QGridLayout>

#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

TickTable::TickTable(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins({});
  grid_->setSpacing(3);
}

QList<QLabel*> TickTable::AddLabels(const QString& name, const QStringList& texts, const QString& heading) {
  QList<QLabel*> labels;
  for (int index = 0; index < texts.size(); ++index) {
    labels << MakeLabel(IndexedName(name, index), texts[index]);
    Place(labels.last(), index);
  }
  // The heading carries the bare name, without an index, and comes last in the list, so the labels
  // before it can be reached by index.
  if (!heading.isEmpty()) {
    labels << MakeLabel(name, heading);
    grid_->addWidget(labels.last(), rows_, 0);
  }
  ++rows_;
  return labels;
}

void TickTable::AddBoxes(const QString& name, const QStringList& descriptions) {
  constexpr int kBoxSize = 22;
  for (int index = 0; index < descriptions.size(); ++index) {
    auto* box = MakeNamed<QCheckBox>(IndexedName(name, index));
    box->setAccessibleName(descriptions[index]);
    // Large enough to hit at a glance, and centred: no room is kept for a caption.
    box->setStyleSheet(QString("QCheckBox::indicator { width: %1px; height: %1px; }").arg(kBoxSize));
    box->setFixedWidth(kBoxSize + 1);
    // clicked, unlike toggled, is not emitted by setChecked, so ShowTicks does not report its own
    // ticks as the user's.
    connect(box, &QCheckBox::clicked, this, [this, index](bool ticked) { emit Ticked(index, ticked); });
    Place(box, index);
    boxes_ << box;
  }
  ++rows_;
}

void TickTable::ShowTicks(const std::function<bool(int)>& isTicked) {
  for (int index = 0; index < boxes_.size(); ++index) boxes_[index]->setChecked(isTicked(index));
}

void TickTable::Place(QWidget* cell, int index) {
  grid_->addWidget(cell, rows_, index + 1, Qt::AlignCenter);
  // Equal stretch spreads the indexed columns evenly.
  grid_->setColumnStretch(index + 1, 1);
}

QStringList TextsFor(int count, const std::function<QString(int)>& text) {
  QStringList texts;
  for (int index = 0; index < count; ++index) texts << text(index);
  return texts;
}

}  // namespace selvanix::mirelton
