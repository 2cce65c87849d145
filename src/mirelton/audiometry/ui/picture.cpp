/*
 * Lets the stored function paint the whole widget first, so that the frame goes on top.
 */
#include "mirelton/audiometry/ui/picture.h"

#include <QPainter>

namespace selvanix::mirelton {

void Picture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawing_(painter, rect());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(palette().color(QPalette::Window).darker(130));
  // Half a pixel inwards, the line covers whole pixels and stays inside the widget.
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace selvanix::mirelton
