#include "mirelton/exchange/old_version_import.h"

#include "mirelton/exchange/file_thresholds.h"
#include "mirelton/patients/register_import.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

using enum Frequency;

// Nothing stands for the sex.
constexpr auto kDetailsFields = std::to_array<std::optional<Field>>(
    {Field::PatNo,    Field::Surname,      Field::Forenames,    Field::DateOfBirth,    std::nullopt,
     Field::Company,  Field::DeptUnit,     Field::PositionRank, Field::Categorisation, Field::TestDate,
     Field::TestTime, Field::PreviousTest, Field::TestType,     Field::Calibrated,     Field::Examiner,
     Field::SerialNo, Field::Address1,     Field::Address2,     Field::Address3,       Field::Address4,
     Field::Address5, Field::Address6});
constexpr qsizetype kDetailsCount = kDetailsFields.size();

constexpr std::array kRun{Hz500, Hz1000, Hz1500, Hz2000, Hz3000, Hz4000, Hz6000, Hz8000};

// How much of a number that another patient has is kept for the new patient's.
constexpr qsizetype kKeptCharacters = 10;

constexpr qsizetype IndexOf(Field field) {
  return std::ranges::find(kDetailsFields, field) - kDetailsFields.begin();
}

// A line may end anywhere among its thresholds, and without a comma. What follows the last comma is a
// threshold only when it is short enough to be one.
QStringView WithoutLongTail(QStringView line) {
  constexpr qsizetype kLongestThreshold = 3;
  const qsizetype tail = line.lastIndexOf(u',') + 1;
  return line.size() - tail > kLongestThreshold ? line.first(tail) : line;
}

}  // namespace

bool OldVersionImport::ReadHead(LineReader& file) {
  const std::optional<QString> tag = file.Next();
  if (!tag) return false;
  if (tag->startsWith("[MLT/3.1 Format]", Qt::CaseInsensitive)) return true;
  GetServices().prompts.Tell("This is not an Mirelton 3.1 file type.", "Incompatible File Type");
  return false;
}

void OldVersionImport::ImportRecord(const QString& line) {
  CsvReader fields(WithoutLongTail(line));
  const auto text = [&fields](Field field) {
    RequireField(IndexOf(field) + 1, fields.Remaining());
    return fields.Peek(IndexOf(field));
  };
  const QDate date = ParseDate(text(Field::TestDate));
  const Moment moment{date, date.isValid() ? ParseTime(text(Field::TestTime)) : QTime()};
  if (!moment.IsValid()) return Import().CountDropped();
  RequireField(kDetailsCount, fields.Remaining());

  const QString number = RecordImport::CutPatNo(text(Field::PatNo));
  const std::optional<Patient> holder = FindHolder(number, text(Field::Surname));
  const bool isKnown = holder && HasSurname(*holder, text(Field::Surname));
  if (isKnown && Import().IsStored(*holder, moment)) return;

  const Moment older{ParseDate(text(Field::PreviousTest)), QTime(0, 0)};
  const bool makesBaseline = createBaselineFromOldest_ && !isKnown && older.IsValid();
  if (!HasThresholds(fields, kRun, kDetailsCount) ||
      (makesBaseline && !HasThresholds(fields, kRun, kDetailsCount + FieldCount(kRun)))) {
    return ReportFormatError(GetServices(), number);
  }

  // A later import would not add the baseline of a patient who is there already, so both tests go together.
  Transaction transaction(GetServices().database);
  const QString patNo = isKnown ? holder->patNo : NumberForNewPatient(number, holder.has_value());
  isKnown ? Import().BeginNewTest(*holder, moment) : Import().BeginNewPatient(patNo, moment);
  EnterDetails(fields);
  if (StoreThresholds(fields) && makesBaseline) {
    Import().BeginNewTest(Import().FindPatient(patNo).value(), older);
    StoreThresholds(fields);
  }
  transaction.Commit();
}

// A number that another patient has gave the first of its person's lines a patient of its own, which the
// later ones join; or that person's tests would lie apart, and each would count as a baseline.
std::optional<Patient> OldVersionImport::FindHolder(const QString& number, QStringView surname) {
  const std::optional<Patient> holder = Import().FindPatient(number);
  if (!holder || HasSurname(*holder, surname)) return holder;
  const QString prefix = number.left(kKeptCharacters) + '_';
  for (int suffix = 1;; ++suffix) {
    const std::optional<Patient> namesake = Import().FindPatient(prefix + QString::number(suffix));
    if (!namesake) return holder;
    if (HasSurname(*namesake, surname)) return namesake;
  }
}

QString OldVersionImport::NumberForNewPatient(const QString& number, bool isTaken) {
  if (number.isEmpty()) return Import().FreePatNo("MLT");
  return isTaken ? Import().FreePatNo(number.left(kKeptCharacters) + '_') : number;
}

void OldVersionImport::EnterDetails(CsvReader& fields) {
  DetailsEntry& details = Editor().Details();
  for (const std::optional<Field> field : kDetailsFields) {
    const QStringView text = fields.ExtractFileData();
    if (field != Field::PatNo) field ? EnterText(details, *field, text) : EnterSex(details, text);
  }
  details[Field::TestType] = details[Field::TestType].toLower();
}

bool OldVersionImport::StoreThresholds(CsvReader& fields) {
  EnterThresholds(fields, kRun, Editor().Results().thresholds);
  return Import().Store();
}

}  // namespace selvanix::mirelton
