/*
 * Splits a line of comma-separated text into views of its fields, and builds such lines for a
 * file. The reader does all its splitting in the constructor; Peek and ExtractFileData then only
 * move along the fields found. The writer gathers values in line_, each closed with a comma, until
 * EndLine writes them out and empties it. Values are altered on the way in so that the reader's
 * simple quoting gets the same number of fields back.
 */
#include "mirelton/patients/csv.h"

#include <algorithm>
#include <charconv>

#include "platform/text_files.h"

namespace selvanix::mirelton {
namespace {

bool IsOrdinary(QChar c) { return c != u',' && c != u'"' && c != u'\r' && c != u'\n'; }

QString OnOneLine(QStringView value) {
  return value.toString().replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
}

}  // namespace

CsvReader::CsvReader(QStringView line) : rest_(line) {
  for (qsizetype comma; (comma = rest_.indexOf(u',')) >= 0; rest_ = rest_.sliced(comma + 1)) {
    if (rest_.front() != u'"') {
      fields_.append(rest_.first(comma));
    } else if (const qsizetype quote = rest_.indexOf(u'"', 1); quote < 0) {
      fields_.append(QStringView());
      hasUnclosedQuote_ = true;
    } else {
      // Text between the closing quote and the comma must not push the later fields out of place.
      comma = rest_.indexOf(u',', quote);
      // From a,"b,c"x,d come the fields a and b,c, while d stays in rest_. Where no comma follows
      // the closing quote, rest_ keeps the text, quotes included.
      if (comma < 0) break;
      fields_.append(rest_.sliced(1, quote - 1));
    }
  }
}

QStringView CsvReader::Peek(qsizetype ahead) const {
  const qsizetype index = next_ + ahead;
  if (index < fields_.size()) return fields_[index];
  return index == fields_.size() ? rest_ : QStringView();
}

QStringView CsvReader::ExtractFileData() {
  const QStringView field = Peek();
  Skip(1);
  return field;
}

void CsvWriter::WriteLine(QStringView text) { file_.Write(LineBytes(text)); }

void CsvWriter::Add(QStringView value) {
  if (std::ranges::all_of(value, IsOrdinary)) {
    if (!value.isEmpty()) line_ += value;
  } else if (value.contains(u',')) {
    return AddQuoted(value);
  } else {
    QString text = OnOneLine(value);
    // Only a quote in front makes the reader look for a closing one, so a quote further on stays
    // as it is.
    if (text.startsWith('"')) text.front() = '\'';
    line_ += text;
  }
  line_ += u',';
}

void CsvWriter::AddQuoted(QStringView value) {
  line_ += u'"';
  if (std::ranges::all_of(value, [](QChar c) { return IsOrdinary(c) || c == u','; })) {
    line_ += value;
  } else {
    line_ += OnOneLine(value).replace('"', '\'');
  }
  line_ += QLatin1String("\",");
}

void CsvWriter::AddNumber(int value) {
  char digits[12];
  line_ += QLatin1String(digits, std::to_chars(digits, std::end(digits), value).ptr);
  line_ += u',';
}

void CsvWriter::EndLine() {
  WriteLine(line_);
  line_.resize(0);
}

}  // namespace selvanix::mirelton
