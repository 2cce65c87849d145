/*
 * Holds a settings file as its lines and searches them anew on each call, with no index to keep in
 * step. Reading and changing both go through FindSection() and then FindKey(). A change stays in
 * memory until Save().
 */
#include "platform/ini_file.h"

#include "platform/numbers.h"
#include "platform/text_files.h"
#include "platform/texts.h"

namespace selvanix {
namespace {

bool IsHeading(const QString& line) { return line.trimmed().startsWith('['); }

bool SameName(const QString& written, const QString& name) {
  return EqualsIgnoringCase(written.trimmed(), name);
}

}  // namespace

IniFile IniFile::Load(const QString& path) { return IniFile(ReadLinesIfPresent(path)); }

void IniFile::Save(const QString& path) const { WriteLines(path, lines_); }

std::optional<QString> IniFile::Text(const QString& section, const QString& key) const {
  const auto range = FindSection(section);
  const auto line = range ? FindKey(*range, key) : std::nullopt;
  if (!line) return std::nullopt;
  // Only the first "=" divides, so "A=b=c" gives "b=c".
  return lines_[*line].section('=', 1).trimmed();
}

int IniFile::Number(const QString& section, const QString& key, int fallback) const {
  const QString text = Text(section, key).value_or(QString());
  return text.isEmpty() ? fallback : LeadingWholeNumber(text);
}

void IniFile::SetText(const QString& section, const QString& key, const QString& value) {
  // The value is put on one line, as a line break in it could be read back as another key or
  // heading.
  const QString entry = key + '=' + SplitLines(value).join(' ');
  auto range = FindSection(section);
  if (!range) {
    lines_ << '[' + section + ']' << entry;
  } else if (const auto line = FindKey(*range, key)) {
    lines_[*line] = entry;
  } else {
    while (range->end > range->begin && lines_[range->end - 1].trimmed().isEmpty()) --range->end;
    // A new key goes before the blank lines that end its section, so the gap to the next heading
    // stays.
    lines_.insert(range->end, entry);
  }
}

void IniFile::SetNumber(const QString& section, const QString& key, int value) {
  SetText(section, key, QString::number(value));
}

// The first section of that name is used, even when the key stands only in a later one of the same
// name.
std::optional<IniFile::Range> IniFile::FindSection(const QString& section) const {
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    if (!IsHeading(lines_[i]) || !SameName(lines_[i].trimmed().mid(1).section(']', 0, 0), section)) continue;
    qsizetype end = i + 1;
    while (end < lines_.size() && !IsHeading(lines_[end])) ++end;
    return Range{i + 1, end};
  }
  return std::nullopt;
}

std::optional<qsizetype> IniFile::FindKey(Range range, const QString& key) const {
  for (qsizetype i = range.begin; i < range.end; ++i) {
    // Without "=" section() would return the whole line, and a bare word could pass for a key.
    if (lines_[i].contains('=') && SameName(lines_[i].section('=', 0, 0), key)) return i;
  }
  return std::nullopt;
}

}  // namespace selvanix
