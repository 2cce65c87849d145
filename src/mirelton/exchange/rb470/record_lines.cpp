/*
 * Turns records into text and back, with the conversion file as the layout in both directions.
 * Lines and frames share ParseFields, which walks the layout and the text side by side; they
 * differ in how a field is cut off and how its value is cleaned. Formatting walks the same layout
 * and strips quotes and control characters from the values, so that none of them can shift the
 * fields after it.
 */
#include "mirelton/exchange/rb470/record_lines.h"

#include <algorithm>

#include <QLocale>

#include "platform/error.h"
#include "platform/numbers.h"
#include "platform/texts.h"

namespace selvanix::mirelton {
namespace {

using Type = ConversionField::Type;

// Where the character next stands, or the end of the text.
qsizetype EndAt(QStringView text, QChar end, qsizetype from = 0) {
  const qsizetype position = text.indexOf(end, from);
  return position < 0 ? text.size() : position;
}

void StoreBufferField(RB470Record& record, const ConversionField& field, QStringView value) {
  if (!field.field) return;
  if (value.startsWith('"')) value = value.sliced(1);
  if (value.endsWith('"')) value.chop(1);
  // The dash marks a text field that was there but empty; a field that the text never reached
  // stays an empty string.
  record[*field.field] = value.isEmpty() && field.type == Type::Text ? QStringLiteral("-") : value.toString();
}

// `cut` tells how long the field at the start of the rest is. One separator follows each field.
template <typename Cut, typename Clean>
RB470Record ParseFields(QStringView rest, const ConversionFile& file, Cut cut, Clean clean) {
  RB470Record record;
  for (const ConversionField& field : file) {
    const qsizetype length = cut(rest, field);
    StoreBufferField(record, field, clean(rest.first(length)));
    // When the text has ended without another separator, the fields left in the layout stay empty.
    // Leaving here also keeps the slice below from going past the end.
    if (length == rest.size() || field.label.contains(u"END", Qt::CaseInsensitive)) break;
    rest = rest.sliced(length + 1);
  }
  return record;
}

qsizetype LineFieldLength(QStringView rest, const ConversionField& /*field*/) {
  // A comma between quotes belongs to the value: in "Smith, J",x the closing quote is at 9 and the
  // cut at 10. Without a closing quote, -1 + 1 starts the search at 0.
  const qsizetype closingQuote = rest.startsWith('"') ? rest.indexOf('"', 1) : -1;
  return EndAt(rest, ',', closingQuote + 1);
}

qsizetype FrameFieldLength(QStringView rest, const ConversionField& field) {
  // Category takes all that is left, line ends included.
  if (field.type == Type::Text && field.field == Rb470Field::Category) return rest.size();
  const qsizetype lineEnd = EndAt(rest, '\r');
  return field.type == Type::Inline ? std::min(lineEnd, EndAt(rest, ',')) : lineEnd;
}

// The instrument fills a field that has no value with stars.
QStringView CleanFrameValue(QStringView value) {
  // Fields are cut at the carriage return, so the line feed of a CR LF stands before the next
  // value and would hide a star.
  if (value.startsWith('\n')) value = value.sliced(1);
  return value.startsWith('*') ? QStringView() : value.trimmed();
}

bool IsEnd(const ConversionField& field) { return EqualsIgnoringCase(field.label, u"End"); }

QString Constant(const QString& label) {
  bool isNumber = false;
  const short value = label.toShort(&isNumber);
  if (!isNumber) {
    throw Error(ErrorNumber::TypeMismatch, "The conversion file has a constant that is no number: " + label);
  }
  return QString::number(value);
}

QString FieldText(const RB470Record& record, const ConversionField& field) {
  if (IsEnd(field)) return "End";
  if (!field.field) return field.type == Type::Constant ? Constant(field.label) : QString();

  QString text = record[*field.field];
  if (field.field == Rb470Field::SerialNo) {
    return QString::number(LeadingNumber(text.remove(' ')), 'f', QLocale::FloatingPointShortest);
  }
  const qsizetype gap = field.field == Rb470Field::Category ? text.indexOf(u"  ") : -1;
  return gap > 0 ? text.first(gap) : text;
}

QString FormatExportField(const RB470Record& record, const ConversionField& field) {
  const QString text = FieldText(record, field);
  if (field.type != Type::Text) return UnquotedField(text);
  // Undoes the dash that StoreBufferField puts in for an empty text.
  return QuotedField(text == u"-" ? QString() : text);
}

QString WithoutControls(QString text) {
  return text.removeIf([](QChar c) { return c == '"' || c.category() == QChar::Other_Control; });
}

}  // namespace

RB470Record ParseRecordLine(QStringView line, const ConversionFile& file) {
  return ParseFields(line, file, LineFieldLength, [](QStringView value) { return value; });
}

RB470Record ParseRecordFrame(QStringView frame, const ConversionFile& file) {
  return ParseFields(frame.first(EndAt(frame, '>')), file, FrameFieldLength, CleanFrameValue);
}

QString FormatRecordLine(const RB470Record& record, const ConversionFile& file) {
  QStringList fields;
  for (const ConversionField& field : file) {
    // An End that is not text closes the line and is not written itself; fields after it are left
    // out.
    if (IsEnd(field) && field.type != Type::Text) return fields.join(',') + "\r\n\r\n";
    fields << FormatExportField(record, field);
  }
  return fields.join(',') + "\r\n";
}

QString QuotedField(QString text) { return '"' + WithoutControls(std::move(text)) + '"'; }

QString UnquotedField(QString text) { return WithoutControls(std::move(text)).remove(','); }

}  // namespace selvanix::mirelton
