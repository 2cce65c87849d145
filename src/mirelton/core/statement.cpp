#include "mirelton/core/statement.h"

#include <charconv>
#include <cstdio>
#include <sqlite3.h>
#include <utility>

#include "mirelton/core/database.h"

namespace selvanix::mirelton {
namespace {

// The number in `length` characters at `start`; -1 when there is none.
int NumberAt(QByteArrayView text, int start, int length) {
  int number = -1;
  if (text.size() >= start + length)
    std::from_chars(text.data() + start, text.data() + start + length, number);
  return number;
}

}  // namespace

Statement::Statement(Statement&& other) noexcept
    : database_(other.database_),
      sql_(std::move(other.sql_)),
      handle_(std::exchange(other.handle_, nullptr)),
      boundValues_(other.boundValues_),
      readValues_(other.readValues_) {}

Statement::~Statement() {
  if (handle_) database_.TakeBack(sql_, handle_);
}

bool Statement::Next() {
  Q_ASSERT(boundValues_ == sqlite3_bind_parameter_count(handle_));
  readValues_ = 0;
  const int result = sqlite3_step(handle_);
  if (result != SQLITE_ROW && result != SQLITE_DONE) database_.Check(result);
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
  BindUtf8({text, std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day)});
}

void Statement::BindValue(QTime time) {
  if (!time.isValid()) return BindValue(std::nullopt);
  char text[40];
  BindUtf8(
      {text, std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour(), time.minute(), time.second())});
}

void Statement::BindValue(double number) {
  database_.Check(sqlite3_bind_double(handle_, ++boundValues_, number));
}

void Statement::BindValue(std::nullopt_t) { database_.Check(sqlite3_bind_null(handle_, ++boundValues_)); }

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
  database_.Check(sqlite3_bind_int64(handle_, ++boundValues_, number));
}

void Statement::BindUtf8(QByteArrayView text) {
  // Without an address the engine would store Null.
  const char* data = text.isEmpty() ? "" : text.data();
  database_.Check(
      sqlite3_bind_text64(handle_, ++boundValues_, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::ReadValue(QString& text) { text = QString::fromUtf8(ReadUtf8()); }

void Statement::ReadValue(QDate& date) {
  const QByteArrayView text = ReadUtf8();
  date = QDate(NumberAt(text, 0, 4), NumberAt(text, 5, 2), NumberAt(text, 8, 2));
}

void Statement::ReadValue(QTime& time) {
  const QByteArrayView text = ReadUtf8();
  time = QTime(NumberAt(text, 0, 2), NumberAt(text, 3, 2), NumberAt(text, 6, 2));
}

void Statement::ReadValue(double& number) { number = sqlite3_column_double(handle_, readValues_++); }

QByteArrayView Statement::ReadUtf8() {
  const unsigned char* text = sqlite3_column_text(handle_, readValues_);
  return {text, sqlite3_column_bytes(handle_, readValues_++)};
}

qint64 Statement::ReadInteger() { return sqlite3_column_int64(handle_, readValues_++); }

}  // namespace selvanix::mirelton
