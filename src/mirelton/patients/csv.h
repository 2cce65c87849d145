#pragma once

#include <QVarLengthArray>

#include "platform/files.h"

// Comma-separated text as the register files have it. Every value is followed by a comma. A value that
// begins with a double quote runs to the next one, and nothing can be escaped.
namespace selvanix::mirelton {

// The fields of one line, from left to right. The line must outlive the reader and the fields.
class CsvReader {
 public:
  explicit CsvReader(QStringView line);

  // How many fields are still to come. Text that no comma follows is not counted.
  qsizetype Remaining() const { return std::max<qsizetype>(fields_.size() - next_, 0); }

  // A field that is still to come, the next being 0. After the last comes whatever follows the last
  // comma, and then empty text.
  QStringView Peek(qsizetype ahead = 0) const;

  // Takes the next field.
  QStringView ExtractFileData();
  void Skip(qsizetype count) { next_ += count; }

  // A field opened a quote that nothing closes. It reads as empty.
  bool HasUnclosedQuote() const { return hasUnclosedQuote_; }

 private:
  QVarLengthArray<QStringView, 160> fields_;
  QStringView rest_;
  qsizetype next_ = 0;
  bool hasUnclosedQuote_ = false;
};

// Writes a file that CsvReader reads back field for field: a line break in a value becomes a blank, and a
// double quote that would be misread an apostrophe. The file is replaced by Commit() or not at all.
// Failures throw Error.
class CsvWriter {
 public:
  explicit CsvWriter(const QString& path) : file_(path) {}

  // A whole line, as it stands.
  void WriteLine(QStringView text);

  // In quotes only when it holds a comma.
  void Add(QStringView value);
  void AddQuoted(QStringView value);
  void AddNumber(int value);
  void EndLine();

  void Commit() { file_.Commit(); }

 private:
  FileWriter file_;
  QString line_;
};

}  // namespace selvanix::mirelton
