/*
 * Tests two strings for equality with case ignored, whatever the locale.
 */
#pragma once

#include <QStringView>

namespace selvanix {

inline bool EqualsIgnoringCase(QStringView first, QStringView second) {
  return first.compare(second, Qt::CaseInsensitive) == 0;
}

}  // namespace selvanix
