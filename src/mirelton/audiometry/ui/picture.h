#pragma once

#include <functional>

#include <QWidget>

namespace selvanix::mirelton {

// A framed surface that is drawn anew whenever it is shown, and so is sharp at any size.
class Picture final : public QWidget {
  Q_OBJECT

 public:
  using Drawing = std::function<void(QPainter& painter, const QRectF& area)>;

  explicit Picture(Drawing drawing, QWidget* parent = nullptr)
      : QWidget(parent), drawing_(std::move(drawing)) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Drawing drawing_;
};

}  // namespace selvanix::mirelton
