#pragma once

#include <QString>

// A text that nobody filled in is stored, exchanged and printed as a dash.
namespace selvanix::mirelton {

inline QString DashIfEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }
inline bool IsEmptyOrDash(QStringView text) { return text.isEmpty() || text == u"-"; }

}  // namespace selvanix::mirelton
