#pragma once

#include <utility>

#include <QByteArray>
#include <QString>

namespace selvanix::instrument {

// A text that a language file can replace.
struct LanguageText {
  const char* key = "";  // as "#12:"; empty for a text that is never replaced
  const char* english = "";
};

// A user's translations. A text follows the first occurrence of its key, anywhere in the file, and runs up to
// the next control character or ";".
class LanguageFile {
 public:
  LanguageFile() = default;
  explicit LanguageFile(QByteArray bytes) : bytes_(std::move(bytes)) {}

  // The file's text, cut to 99 characters, or the English one when the file has none or an empty one.
  QString GetLanguageText(const LanguageText& text) const;

 private:
  QByteArray bytes_;
};

// Only the first maxSize bytes count. A file that cannot be read replaces nothing.
LanguageFile ReadLanguageFile(const QString& path, qint64 maxSize);

}  // namespace selvanix::instrument
