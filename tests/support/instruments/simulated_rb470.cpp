/*
 * Gathers bytes into lines and acts on those that erase, import or export records; other lines are
 * ignored. An export request is split into fields, its keyword and value choose among the stored
 * records, and each chosen one goes out as it was stored or reshaped into a frame, spaced out in
 * time.
 */
#include "support/instruments/simulated_rb470.h"

#include <utility>

#include <QHash>

#include "platform/dates.h"

namespace selvanix {
namespace {

// Positions count from the command word of a stored line, which is 0, with the mode at 1.
enum FieldIndex {
  PatNo = 2,
  Surname,
  Forename,
  Company = 7,
  Department,
  Position,
  Category,
  TestDate,
  FirstThreshold = 24
};

// A comma inside quotes does not split, and the quotes are dropped: A,"B,C" gives A and B,C. An
// empty line gives one empty field.
QByteArrayList SplitFields(const QByteArray& line) {
  QByteArrayList fields{QByteArray()};
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.append(QByteArray());
    } else {
      fields.last() += c;
    }
  }
  return fields;
}

bool IsSelected(const QByteArrayList& fields, const QByteArray& keyword, const QByteArray& value) {
  static const QHash<QByteArray, FieldIndex> kTextFields{{"PATNUM", PatNo},      {"SURNAME", Surname},
                                                         {"FORENAME", Forename}, {"POSN", Position},
                                                         {"DEPT", Department},   {"COMPANY", Company}};
  // value() yields an empty field where a record is too short, so such a record matches only an
  // empty value.
  if (kTextFields.contains(keyword)) return fields.value(kTextFields[keyword]) == value;
  const QDate date = ParseDate(QString(fields.value(TestDate)));
  if (keyword == "BEFORE") return date <= ParseDate(QString(value));
  // Both date limits include the day itself. A keyword that is not known, or is left out, selects
  // every record.
  return keyword != "AFTER" || date >= ParseDate(QString(value));
}

// A line for each detail and for each ear, stars for what is not known, and the category last.
QByteArray Frame(QByteArrayList fields) {
  constexpr qsizetype kPerEar = 8;
  QByteArray frame = "<\r\n";
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i == Category) continue;
    // From field 24 on, a line ends after every eighth field, so 24 to 31 share one line and 32 to
    // 39 the next.
    const bool endsLine = i < FirstThreshold || (i - FirstThreshold) % kPerEar == kPerEar - 1;
    frame += (fields[i].isEmpty() ? "***" : fields[i].rightJustified(3)) + (endsLine ? "\r\n" : ",");
  }
  return frame + fields.value(Category) + '>';
}

}  // namespace

void SimulatedRb470::OnByte(quint8 byte) {
  line_ += static_cast<char>(byte);
  // line_ is emptied before the line is handled, and the line is passed on without its CR LF.
  if (line_.endsWith("\r\n")) OnLine(std::exchange(line_, {}).chopped(2));
}

void SimulatedRb470::OnLine(const QByteArray& line) {
  if (line == "DATABASE,ERASE") records.clear();
  if (line.startsWith("IMPORT,MODE3,")) records << line;
  if (!line.startsWith("EXPORT,BATCH,MODE3,")) return;

  const QByteArrayList request = SplitFields(line);
  QByteArrayList chosen;
  for (const QByteArray& record : std::as_const(records)) {
    // In EXPORT,BATCH,MODE3,SURNAME,Smith the keyword is field 3 and the value field 4.
    if (IsSelected(SplitFields(record), request.value(3), request.value(4))) chosen << record;
  }
  SendRecords(chosen, answerDelay);
}

void SimulatedRb470::SendRecords(const QByteArrayList& chosen, Milliseconds delay) {
  for (const QByteArray& record : chosen) {
    Send((format == Format::Frames ? Frame(SplitFields(record)) : record) + QByteArray("\r\n"), delay);
    // With the default times, three records asked for together leave after 300, 550 and 800 ms.
    delay += recordTime;
  }
}

}  // namespace selvanix
