#pragma once

#include <array>
#include <concepts>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

struct sqlite3_stmt;

namespace selvanix::mirelton {

class Database;

// A prepared statement, lent by its Database. Values are bound and read in the order of the statement's
// parameters and columns. An invalid date or time is Null, and so is an empty optional; any QString is
// text. Null reads as the empty text, an invalid date or time, 0, or an empty optional. Failures throw Error.
class Statement {
 public:
  Statement(Statement&& other) noexcept;
  ~Statement();

  template <typename... Values>
  Statement& Bind(const Values&... values) {
    (BindValue(values), ...);
    return *this;
  }

  // Moves to the next row; false when there is none.
  [[nodiscard]] bool Next();

  // Runs a statement that yields no rows, and tells how many it changed.
  int Run();

  template <typename... Values>
  void Read(Values&... values) {
    (ReadValue(values), ...);
  }

  template <typename Value>
  Value Read() {
    Value value{};
    ReadValue(value);
    return value;
  }

  // The first column of the first row.
  template <typename Value>
  Value Single() {
    return Next() ? Read<Value>() : Value();
  }

 private:
  friend class Database;
  enum class Kept : char { Null, Integer, Double, Text };

  Statement(Database& database, QString sql, sqlite3_stmt* handle);

  // A change that the database keeps is made again with the values that it was bound to the first time.
  void Keep(Kept kind, QByteArrayView bytes = {});
  Statement& BindAgain(QByteArrayView values);

  void BindValue(const QString& text);
  void BindValue(const char* text) { BindValue(QString(text)); }
  void BindValue(QDate date);
  void BindValue(QTime time);
  void BindValue(double number);
  void BindValue(std::nullopt_t);
  void BindValue(const QVariantList& values);
  void BindValue(std::integral auto number) { BindInteger(number); }
  void BindInteger(qint64 number);
  void BindUtf8(QByteArrayView text);

  template <typename Value>
  void BindValue(const std::optional<Value>& value) {
    value ? BindValue(*value) : BindValue(std::nullopt);
  }

  template <typename Value, std::size_t Size>
  void BindValue(const std::array<Value, Size>& values) {
    for (const Value& value : values) BindValue(value);
  }

  void ReadValue(QString& text);
  void ReadValue(QDate& date);
  void ReadValue(QTime& time);
  void ReadValue(double& number);
  QByteArrayView ReadUtf8();
  qint64 ReadInteger();

  template <std::integral Number>
  void ReadValue(Number& number) {
    number = static_cast<Number>(ReadInteger());
  }

  template <typename Value, std::size_t Size>
  void ReadValue(std::array<Value, Size>& values) {
    for (Value& value : values) ReadValue(value);
  }

  template <typename Value>
  void ReadValue(std::optional<Value>& value) {
    if (ReadsNull()) {
      value.reset();
    } else {
      ReadValue(value.emplace());
    }
  }

  // Moves past a Null column; true when there was one.
  bool ReadsNull();

  Database& database_;
  QString sql_;
  sqlite3_stmt* handle_;
  int boundValues_ = 0;
  int readValues_ = 0;
  bool writes_;
  bool keepsValues_;
  QVarLengthArray<char, 1024> keptValues_;
};

}  // namespace selvanix::mirelton
