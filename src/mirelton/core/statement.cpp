/*
 * Binds, steps and reads one prepared SQLite statement, and records changes made while the
 * database has a group, so that they can be made again. The BindValue overloads end in a few
 * functions that hand the value to Keep and then bind it at the next position. When a recorded
 * change completes, Next moves the kept bytes into the group, and BindAgain later decodes the same
 * format. The destructor gives the handle back to the database.
 */
#include "mirelton/core/statement.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <utility>

#include "mirelton/core/database.h"

namespace selvanix::mirelton {
namespace {

// The number in `length` characters at `start`; -1 when there is none.
int NumberAt(QByteArrayView text, int start, int length) {
  // from_chars leaves the number alone when it finds no digits, so -1 survives for short or
  // unreadable text.
  int number = -1;
  if (text.size() >= start + length)
    std::from_chars(text.data() + start, text.data() + start + length, number);
  return number;
}

// A view of the number's own bytes, valid only while that number lives.
template <typename Number>
QByteArrayView BytesOf(const Number& number) {
  return {reinterpret_cast<const char*>(&number), sizeof number};
}

}  // namespace

// keepsValues_ reads writes_, so writes_ has to stay declared before it.
Statement::Statement(Database& database, QString sql, sqlite3_stmt* handle)
    : database_(database),
      sql_(std::move(sql)),
      handle_(handle),
      writes_(!sqlite3_stmt_readonly(handle)),
      keepsValues_(database.group_ && writes_) {}

// Takes the handle away from the source, or both destructors would give it back.
Statement::Statement(Statement&& other) noexcept
    : database_(other.database_),
      sql_(std::move(other.sql_)),
      handle_(std::exchange(other.handle_, nullptr)),
      boundValues_(other.boundValues_),
      readValues_(other.readValues_),
      writes_(other.writes_),
      keepsValues_(other.keepsValues_),
      keptValues_(std::move(other.keptValues_)) {}

Statement::~Statement() {
  if (handle_) database_.TakeBack(sql_, handle_);
}

bool Statement::Next() {
  Q_ASSERT(boundValues_ == sqlite3_bind_parameter_count(handle_));
  // Each row is read from its first column again.
  readValues_ = 0;
  const int result = sqlite3_step(handle_);
  if (result != SQLITE_ROW && result != SQLITE_DONE) database_.Check(result);
  if (result == SQLITE_DONE && writes_) database_.changedInTransaction_ = true;
  // The group is tested again because it may have ended since the statement was made.
  if (result == SQLITE_DONE && keepsValues_ && database_.group_) {
    QByteArray& values = database_.group_->values;
    values.append(keptValues_.data(), keptValues_.size());
    // Stores where this change's bytes end. From an empty buffer, an integer takes 1 + 8 bytes and
    // ends at 9; with a 64-bit qsizetype, a second change with the text "ab" takes 1 + 8 + 2 and
    // ends at 20.
    database_.group_->changes.append({sql_, values.size()});
  }
  return result == SQLITE_ROW;
}

int Statement::Run() {
  while (Next()) {
  }
  return sqlite3_changes(sqlite3_db_handle(handle_));
}

void Statement::BindValue(const QString& text) { BindUtf8(text.toUtf8()); }

void Statement::BindValue(QDate date) {
  if (!date.isValid()) return BindValue(std::nullopt);
  int year = 0, month = 0, day = 0;
  date.getDate(&year, &month, &day);
  char text[40];
  // Padding with zeros makes the order of the texts the order of the dates.
  BindUtf8({text, std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day)});
}

// Milliseconds are dropped: 09:05:07.250 is stored as 09:05:07.
void Statement::BindValue(QTime time) {
  if (!time.isValid()) return BindValue(std::nullopt);
  char text[40];
  BindUtf8(
      {text, std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour(), time.minute(), time.second())});
}

void Statement::BindValue(double number) {
  Keep(Kept::Double, BytesOf(number));
  database_.Check(sqlite3_bind_double(handle_, ++boundValues_, number));
}

void Statement::BindValue(std::nullopt_t) {
  Keep(Kept::Null);
  database_.Check(sqlite3_bind_null(handle_, ++boundValues_));
}

// Each value takes a parameter of its own. Besides texts, dates and times, the list should hold
// only whole numbers.
void Statement::BindValue(const QVariantList& values) {
  for (const QVariant& value : values) {
    switch (value.typeId()) {
      case QMetaType::QString:
        BindValue(value.toString());
        break;
      case QMetaType::QDate:
        BindValue(value.toDate());
        break;
      case QMetaType::QTime:
        BindValue(value.toTime());
        break;
      default:
        BindInteger(value.toLongLong());
    }
  }
}

void Statement::BindInteger(qint64 number) {
  Keep(Kept::Integer, BytesOf(number));
  database_.Check(sqlite3_bind_int64(handle_, ++boundValues_, number));
}

void Statement::BindUtf8(QByteArrayView text) {
  // Without an address the engine would store Null.
  const char* data = text.isEmpty() ? "" : text.data();
  Keep(Kept::Text, text);
  // SQLITE_TRANSIENT makes the engine copy the text at once, since callers pass local buffers.
  database_.Check(
      sqlite3_bind_text64(handle_, ++boundValues_, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

// A value is kept as its kind and its bytes, and a text's bytes follow their number.
void Statement::Keep(Kept kind, QByteArrayView bytes) {
  if (!keepsValues_) return;
  keptValues_.append(static_cast<char>(kind));
  if (kind == Kept::Text) {
    const qsizetype size = bytes.size();
    const QByteArrayView sizeBytes = BytesOf(size);
    keptValues_.append(sizeBytes.data(), sizeBytes.size());
  }
  keptValues_.append(bytes.data(), bytes.size());
}

// Reads what Keep wrote, in the same order, so a change to one needs the same change in the other.
Statement& Statement::BindAgain(QByteArrayView values) {
  const auto take = [&values](qsizetype size) {
    const QByteArrayView bytes = values.first(size);
    values = values.sliced(size);
    return bytes;
  };
  const auto takeNumber = [&take]<typename Number>(Number number) {
    // Copied byte by byte, as a number may lie at an unaligned place in the buffer.
    std::memcpy(&number, take(sizeof number).data(), sizeof number);
    return number;
  };
  while (!values.isEmpty()) {
    switch (static_cast<Kept>(take(1).front())) {
      case Kept::Null:
        BindValue(std::nullopt);
        break;
      case Kept::Integer:
        BindInteger(takeNumber(qint64()));
        break;
      case Kept::Double:
        BindValue(takeNumber(double()));
        break;
      case Kept::Text:
        // The inner call takes the length first, and the outer one then takes that many bytes.
        BindUtf8(take(takeNumber(qsizetype())));
        break;
    }
  }
  return *this;
}

void Statement::ReadValue(QString& text) { text = QString::fromUtf8(ReadUtf8()); }

void Statement::ReadValue(QDate& date) {
  const QByteArrayView text = ReadUtf8();
  // In 2024-03-05 the parts start at 0, 5 and 8. A -1 for a missing part makes the date invalid,
  // which is how Null arrives.
  date = QDate(NumberAt(text, 0, 4), NumberAt(text, 5, 2), NumberAt(text, 8, 2));
}

void Statement::ReadValue(QTime& time) {
  const QByteArrayView text = ReadUtf8();
  time = QTime(NumberAt(text, 0, 2), NumberAt(text, 3, 2), NumberAt(text, 6, 2));
}

void Statement::ReadValue(double& number) { number = sqlite3_column_double(handle_, readValues_++); }

QByteArrayView Statement::ReadUtf8() {
  // The text has to be fetched before its size, because fetching may convert the column and change
  // the size. Only the second call moves on.
  const unsigned char* text = sqlite3_column_text(handle_, readValues_);
  return {text, sqlite3_column_bytes(handle_, readValues_++)};
}

// Leaves the position alone when there is a value, so that the next read gets it.
bool Statement::ReadsNull() {
  if (sqlite3_column_type(handle_, readValues_) != SQLITE_NULL) return false;
  ++readValues_;
  return true;
}

qint64 Statement::ReadInteger() { return sqlite3_column_int64(handle_, readValues_++); }

}  // namespace selvanix::mirelton
