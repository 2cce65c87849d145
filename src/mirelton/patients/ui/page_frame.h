#pragma once

#include <QWidget>

class QLabel;

namespace selvanix::mirelton {

// A page of a window: a line that says what state the record is in, above content that scrolls when the
// window is too small for it.
class PageFrame final : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString title READ Title)

 public:
  enum class Notice { None, LatestData, HistoricData, EditMode };

  explicit PageFrame(QWidget* content, QWidget* parent = nullptr);

  void SetNotice(Notice notice);
  QString Title() const;

 private:
  QLabel* notice_;
};

}  // namespace selvanix::mirelton
