#pragma once

#include <QIcon>
#include <QString>

namespace selvanix {

// Names the running program and gives it the suite's look. Called once, after QApplication is made.
void SetUpApplication(const QString& programName);

// The icon ":/icons/<name>.svg", sharp at any size and scaling.
QIcon SvgIcon(const QString& name);

}  // namespace selvanix
