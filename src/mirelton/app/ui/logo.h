/*
 * Builds a centred label from the application's window icon, asked for at 72 pixels a side.
 */
#pragma once

#include <QApplication>
#include <QLabel>

#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

inline QLabel* MakeLogo() {
  QLabel* logo = MakeLabel("Image1");
  logo->setPixmap(QApplication::windowIcon().pixmap(72));
  logo->setAlignment(Qt::AlignCenter);
  return logo;
}

}  // namespace selvanix::mirelton
