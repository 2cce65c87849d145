#include "mirelton/vision/ui/tick_table.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QStyle>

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
  if (!heading.isEmpty()) {
    labels << MakeLabel(name, heading);
    grid_->addWidget(labels.last(), rows_, 0);
  }
  ++rows_;
  return labels;
}

void TickTable::AddBoxes(const QString& name, const QStringList& descriptions) {
  for (int index = 0; index < descriptions.size(); ++index) {
    auto* box = MakeNamed<QCheckBox>(IndexedName(name, index));
    box->setAccessibleName(descriptions[index]);
    // Without a caption, the room that is kept for one would push the box off centre.
    box->setFixedWidth(box->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 1);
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
  grid_->setColumnStretch(index + 1, 1);
}

QStringList TextsFor(int count, const std::function<QString(int)>& text) {
  QStringList texts;
  for (int index = 0; index < count; ++index) texts << text(index);
  return texts;
}

}  // namespace selvanix::mirelton
