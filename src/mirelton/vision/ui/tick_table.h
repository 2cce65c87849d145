#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLabel;

namespace selvanix::mirelton {

// A row of tick boxes with rows of labels that say what each stands for. Rows are added from the top.
class TickTable final : public QWidget {
  Q_OBJECT

 public:
  explicit TickTable(QWidget* parent = nullptr);

  // Gives a label for each box, named with its index, and after them the heading if there is one.
  QList<QLabel*> AddLabels(const QString& name, const QStringList& texts, const QString& heading = {});

  // The descriptions are for those who cannot see the labels.
  void AddBoxes(const QString& name, const QStringList& descriptions);

  void ShowTicks(const std::function<bool(int index)>& isTicked);

 signals:
  // By the user.
  void Ticked(int index, bool ticked);

 private:
  void Place(QWidget* cell, int index);

  QGridLayout* grid_;
  int rows_ = 0;
  QList<QCheckBox*> boxes_;
};

// The texts that `text` gives for the indexes from 0 to count - 1.
QStringList TextsFor(int count, const std::function<QString(int index)>& text);

}  // namespace selvanix::mirelton
