#pragma once

#include <optional>

#include <QStringList>

namespace selvanix {

// A settings file of [sections] and KEY=value lines. Names match in any letter case, and lines that are
// not touched are written back as they were read.
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(QStringList lines) : lines_(std::move(lines)) {}

  // A missing file reads as an empty one. Both throw Error when they fail.
  static IniFile Load(const QString& path);
  void Save(const QString& path) const;

  // The first value of the key, without surrounding blanks.
  std::optional<QString> Text(const QString& section, const QString& key) const;

  // The whole number that the value starts with, 0 when it starts with none, and `fallback` when the key
  // is missing or empty.
  int Number(const QString& section, const QString& key, int fallback) const;

  void SetText(const QString& section, const QString& key, const QString& value);
  void SetNumber(const QString& section, const QString& key, int value);

 private:
  // The lines under a section's heading.
  struct Range {
    qsizetype begin;
    qsizetype end;
  };

  std::optional<Range> FindSection(const QString& section) const;
  std::optional<qsizetype> FindKey(Range range, const QString& key) const;

  QStringList lines_;
};

}  // namespace selvanix
