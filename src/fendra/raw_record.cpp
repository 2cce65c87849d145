/*
 * Reads the few fixed bytes of a raw record that decide whether its type is known and what its
 * file is called. They are read through ByteAt, where a position past the end gives 0, so an empty
 * record has type 0 and is refused.
 */
#include "fendra/raw_record.h"

#include "platform/ansi.h"

namespace selvanix::fendra {
namespace {

enum Offset {
  kType = 0,
  kFirstInitial = 22,
  kSecondInitial = 24,
  kThirdInitial = 26,
  kMinute = 34,
  kHour = 36,
  kDay = 38,
  kMonthFromZero = 40,
  kYearsSince1900 = 42,
};

quint8 ByteAt(QByteArrayView record, Offset offset) { return offset < record.size() ? record[offset] : 0; }

QByteArray TwoDigits(int value) {
  return QByteArray().append(static_cast<char>('0' + value / 10)).append(static_cast<char>('0' + value % 10));
}

QString SafeFileName(QString name) {
  constexpr QStringView kReserved = u"/\\:*?\"<>|";
  for (QChar& character : name) {
    if (character.category() == QChar::Other_Control || kReserved.contains(character)) character = '_';
  }
  // Leading dots are replaced as well, so that no name can read as "..", the parent folder.
  for (qsizetype i = 0; i < name.size() && name[i] == '.'; ++i) name[i] = '_';
  return name;
}

}  // namespace

bool HasKnownRecordType(QByteArrayView record) {
  const quint8 type = ByteAt(record, kType);
  return type >= 8 && type <= 48;
}

QString RawRecordName(QByteArrayView record) {
  const auto at = [record](Offset offset) { return ByteAt(record, offset); };
  QByteArray name;
  for (const Offset initial : {kFirstInitial, kSecondInitial, kThirdInitial})
    name += static_cast<char>(at(initial));
  // Bytes 114, 2 and 9 give "_20140309". A year byte of 99 gives -1, which comes out as "0/", and
  // SafeFileName then replaces the slash.
  name +=
      "_20" + TwoDigits(at(kYearsSince1900) - 100) + TwoDigits(at(kMonthFromZero) + 1) + TwoDigits(at(kDay));
  name += '_' + TwoDigits(at(kHour)) + TwoDigits(at(kMinute));
  return SafeFileName(FromAnsi(name));
}

}  // namespace selvanix::fendra
