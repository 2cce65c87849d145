#pragma once

#include <QByteArray>
#include <QString>

namespace selvanix {

// Files and instruments speak Windows-1252. Every byte reads as one character and writes back as the
// same byte; a character outside the code page is written as "?".
QString FromAnsi(QByteArrayView bytes);
QByteArray ToAnsi(QStringView text);

// True when the text survives being written and read back.
inline bool FitsAnsi(QStringView text) { return FromAnsi(ToAnsi(text)) == text; }

}  // namespace selvanix
