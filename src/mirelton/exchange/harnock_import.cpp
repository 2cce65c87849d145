/*
 * Turns each comma-separated line into one test of one patient. ImportRecord drops a line without
 * a patient number, a valid date or a valid time, and passes over a test that is already stored.
 * For the rest it opens a new test or a new patient in the editor, fills it from the fields and
 * stores it. The field count is checked before the editor is opened, since the functions that fill
 * the record read fields by number without checking.
 */
#include "mirelton/exchange/harnock_import.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/texts.h"

namespace selvanix::mirelton {
namespace {

using enum Frequency;
using Fields = QList<QStringView>;

// The fields are numbered from 1.
enum FieldNumber {
  kPatNo = 2,
  kTestDate = 3,
  kName = 4,
  kAge = 6,
  kServiceYears = 7,
  kSex = 13,
  kCategoryFlags = 24,
  kTestTime = 40,
  kFirstAnswers = 49,
  kEarAnswers = 56,
  kSingleAnswers = 59,
  // Eight frequencies for two ears take fields 61 to 76, so the last threshold is also the last
  // field a line must have.
  kThresholds = 61,
  kLastField = 76,
};

constexpr std::pair<int, Field> kPlainFields[] = {
    {5, Field::DeptUnit},    {8, Field::PositionRank}, {11, Field::Company},   {12, Field::Location},
    {16, Field::Calibrated}, {19, Field::Examiner},    {20, Field::RecallDate}};

constexpr std::array kRun{Hz250, Hz500, Hz1000, Hz2000, Hz3000, Hz4000, Hz6000, Hz8000};

// A letter answers one question, or two that follow each other.
struct AnswerLetter {
  QStringView letter;
  std::array<AnswerCode, 2> codes;
};

constexpr AnswerCode kYes = AnswerCode::Yes;
constexpr AnswerCode kNo = AnswerCode::No;
// "O" answers Yes to the first question of the pair and No to the second. An empty field matches
// nothing here, whereas in the next two tables it means No.
constexpr AnswerLetter kFirstLetters[] = {{u"N", {kNo, kNo}}, {u"O", {kYes, kNo}}, {u"S", {kNo, kYes}}};
constexpr AnswerLetter kEarLetters[] = {
    {u"", {kNo, kNo}}, {u"L", {kYes, kNo}}, {u"R", {kNo, kYes}}, {u"B", {kYes, kYes}}};
constexpr AnswerLetter kSingleLetters[] = {{u"Y", {kYes}}, {u"N", {kNo}}, {u"", {kNo}}};

// Together the groups answer questions 1 to 16, in order.
struct AnswerGroup {
  int firstField;
  int fieldCount;
  int questionsPerField;
  std::span<const AnswerLetter> letters;
};

// This makes 4 * 2 + 3 * 2 + 2 * 1 = 16 answers. ParseAnswers steps through Answers without a
// bounds check, so the sum must not exceed its size.
constexpr AnswerGroup kAnswerGroups[] = {{kFirstAnswers, 4, 2, kFirstLetters},
                                         {kEarAnswers, 3, 2, kEarLetters},
                                         {kSingleAnswers, 2, 1, kSingleLetters}};

QStringView At(const Fields& fields, int number) { return fields[number - 1]; }

bool Says(QStringView field, QStringView word) { return EqualsIgnoringCase(field.trimmed(), word); }

// The file has only the age, which gives the year.
QDate EstimateDateOfBirth(QStringView age, QDate testDate) {
  constexpr double kOldest = 999;
  const double years = RequireNumber(age);
  // The cast cuts off a fraction: 42.7 years at a test in 2020 give 1 January 1978.
  return std::abs(years) > kOldest ? QDate() : QDate(testDate.year() - static_cast<int>(years), 1, 1);
}

QString CategoryText(const Fields& fields) {
  constexpr int kHighestCategory = 5;
  QStringList categories;
  for (int i = 0; i < kHighestCategory; ++i) {
    // The flags run from category 5 down to 1, so "Y" in fields 24 and 27 gives "HSE5,2".
    if (Says(At(fields, kCategoryFlags + i), u"Y")) categories << QString::number(kHighestCategory - i);
  }
  return categories.isEmpty() ? QString() : "HSE" + categories.join(',');
}

void EnterName(DetailsEntry& details, QStringView name) {
  if (name.isEmpty()) return;
  const qsizetype blank = name.indexOf(u' ');
  // Without a blank the index is -1, for which left() gives the whole name. "A B C" becomes
  // surname "A" and forenames "B C".
  EnterText(details, Field::Surname, name.left(blank));
  if (blank >= 0) EnterText(details, Field::Forenames, name.sliced(blank + 1));
}

void EnterDetails(const Fields& fields, QDate estimatedBirth, DetailsEntry& details) {
  EnterName(details, At(fields, kName).trimmed());
  for (const auto& [number, field] : kPlainFields) EnterText(details, field, At(fields, number));
  // The estimate only fills a gap; a date of birth already in the details is kept.
  if (details[Field::DateOfBirth].isEmpty())
    EnterText(details, Field::DateOfBirth, FormatDate(estimatedBirth));
  if (Says(At(fields, kSex), u"MALE")) details.sex = Sex::Male;
  if (Says(At(fields, kSex), u"FEMALE")) details.sex = Sex::Female;
  details.statedServiceMonths = RoundHalfEven(12 * LeadingNumber(At(fields, kServiceYears)));
  details[Field::Categorisation] = CategoryText(fields);
}

Answers ParseAnswers(const Fields& fields) {
  Answers answers;
  auto answer = answers.begin();
  for (const AnswerGroup& group : kAnswerGroups) {
    for (int number = group.firstField; number < group.firstField + group.fieldCount; ++number) {
      const auto meaning = std::ranges::find_if(
          group.letters, [&](const AnswerLetter& known) { return Says(At(fields, number), known.letter); });
      for (int i = 0; i < group.questionsPerField; ++i, ++answer) {
        // An unknown letter leaves its answers as they were constructed, but the iterator still
        // moves on, so later answers stay with their questions.
        if (meaning != group.letters.end()) answer->code = meaning->codes[i];
      }
    }
  }
  return answers;
}

// Unlike our own files, these give the right ear first.
ThresholdTexts ParseLevels(const Fields& fields) {
  ThresholdTexts thresholds;
  int number = kThresholds;
  for (const Ear ear : {Ear::Right, Ear::Left}) {
    for (const Frequency frequency : kRun) {
      // The number advances even when a field has no level, which keeps the columns aligned: the
      // right ear starts at field 61, the left at 69.
      const std::optional<double> level = ParseLeadingNumber(At(fields, number++));
      if (level) thresholds[ear][frequency] = QString::number(*level);
    }
  }
  return thresholds;
}

}  // namespace

void HarnockImport::ImportRecord(const QString& line) {
  Fields fields = QStringView(line).trimmed().split(u',');
  // Only text that ends in a comma counts as a field: "a,b,c" leaves "a" and "b".
  fields.removeLast();  // which no comma follows
  // Checks the count for one field at a time, so that a short line without a patient number is
  // still dropped and does not throw.
  const auto text = [&fields](int number) {
    RequireField(number, fields.size());
    return At(fields, number);
  };
  if (text(kPatNo).isEmpty()) return Import().CountDropped();
  const QDate date = ParseDate(text(kTestDate));
  if (!date.isValid()) return Import().CountDropped();
  const QDate estimatedBirth = EstimateDateOfBirth(text(kAge), date);
  const Moment moment{date, ParseTime(text(kTestTime))};
  if (!moment.IsValid()) return Import().CountDropped();
  RequireField(kLastField, fields.size());

  const std::optional<Patient> patient = Import().FindPatient(text(kPatNo));
  if (patient && Import().IsStored(*patient, moment)) return;
  patient ? Import().BeginNewTest(*patient, moment) : Import().BeginNewPatient(text(kPatNo), moment);
  EnterDetails(fields, estimatedBirth, Editor().Details());
  Editor().Results() = {ParseLevels(fields), ParseAnswers(fields)};
  Import().Store();
}

}  // namespace selvanix::mirelton
