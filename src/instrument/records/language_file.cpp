/*
 * Finds a translation by a plain byte search for its key, and falls back to the English text when
 * the file, the key or the translation is missing.
 */
#include "instrument/records/language_file.h"

#include <algorithm>

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/files.h"

namespace selvanix::instrument {

QString LanguageFile::GetLanguageText(const LanguageText& text) const {
  constexpr qsizetype kLongestText = 99;
  const QByteArrayView key(text.key);
  // indexOf finds an empty key at position 0, so without this test a text that is never replaced
  // would show the start of the file.
  const qsizetype position = key.isEmpty() ? -1 : bytes_.indexOf(key);
  if (position < 0) return text.english;

  const QByteArray rest = bytes_.mid(position + key.size(), kLongestText);
  // Bytes are compared unsigned, so accented ANSI letters above 127 do not pass for control
  // characters.
  const auto end = std::ranges::find_if(rest, [](uchar byte) { return byte < ' ' || byte == ';'; });
  return end == rest.begin() ? QString(text.english) : FromAnsi({rest.begin(), end});
}

LanguageFile ReadLanguageFile(const QString& path, qint64 maxSize) {
  try {
    return LanguageFile(ReadFile(path, maxSize));
  } catch (const Error&) {
    return {};
  }
}

}  // namespace selvanix::instrument
