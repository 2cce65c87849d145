/*
 * Brings records from outside into a job's own editor, so that they pass the same Save as typed
 * ones. An import opens an entry with one of the two Begin methods, fills its boxes through
 * EnterText and EnterSex, and ends with Store. The entry lives in the editor, while this class
 * keeps the last number tried for each prefix and the lines that were dropped.
 */
#include "mirelton/patients/record_import.h"

#include <algorithm>

#include "mirelton/patients/patient_store.h"
#include "platform/dates.h"
#include "platform/texts.h"

namespace selvanix::mirelton {
namespace {

constexpr std::array kDateFields{Field::DateOfBirth,  Field::DateJoined, Field::DateLeft,  Field::TestDate,
                                 Field::PreviousTest, Field::Calibrated, Field::RecallDate};

}  // namespace

void EnterText(DetailsEntry& details, Field field, QStringView text) {
  const bool isDateBox = std::ranges::find(kDateFields, field) != kDateFields.end();
  // A text box is overwritten even by an empty text; only the date boxes keep what they had.
  if (!isDateBox || ParseDate(text).isValid()) details[field] = text.toString();
  // The first address line alone sets this, even when empty. For a patient with an address
  // history, WriteAddress then takes the InsertStatedAddress path.
  if (field == Field::Address1) details.statesAddress = true;
}

void EnterSex(DetailsEntry& details, QStringView letter) {
  if (EqualsIgnoringCase(letter, u"M")) details.sex = Sex::Male;
  if (EqualsIgnoringCase(letter, u"F")) details.sex = Sex::Female;
}

bool HasSurname(const Patient& patient, QStringView surname, Qt::CaseSensitivity letterCase) {
  // An empty surname equals a stored "-", and a long one is compared only as far as its field
  // reaches.
  const auto stored = [](QStringView name) {
    return name.isEmpty() ? QStringView(u"-") : name.left(FieldSize(Field::Surname));
  };
  return stored(patient.surname).compare(stored(surname), letterCase) == 0;
}

QString RecordImport::CutPatNo(QStringView number) { return number.left(FieldSize(Field::PatNo)).toString(); }

std::optional<Patient> RecordImport::FindPatient(QStringView number) const {
  return mirelton::FindPatient(services_.database, CutPatNo(number));
}

QString RecordImport::FreePatNo(const QString& prefix) {
  // An import frees no numbers, so the search goes on from where the last one ended.
  int& number = lastFreeNumbers_[prefix];
  // A new prefix starts at 0 and is lifted to 1. With 1 and 2 taken the answer ends in 3, and
  // stays 3 on later calls until a patient has that number.
  number = std::max(number, 1);
  while (mirelton::FindPatient(services_.database, prefix + QString::number(number))) ++number;
  return prefix + QString::number(number);
}

bool RecordImport::IsStored(const Patient& patient, Moment moment) const {
  const MomentRows rows = ReadMomentRows(services_.database, editor_.GetSide(), patient.patNo, moment);
  return rows.Tests() > 0 && rows.AreToldApart();
}

void RecordImport::BeginNewPatient(QStringView number, Moment moment) {
  editor_.BeginNewPatient();
  // Only after BeginNewPatient, which clears the entry.
  editor_.Details()[Field::PatNo] = CutPatNo(number);
  EnterMoment(moment);
}

void RecordImport::BeginNewTest(const Patient& patient, Moment moment) {
  editor_.BeginNewTest(patient.patNo);
  EnterMoment(moment);
}

bool RecordImport::Store() {
  if (editor_.Save()) return true;
  // A refused entry stays open, and the editor's Begin methods do nothing while one is, so the
  // next record would be written into it.
  editor_.Cancel();
  return false;
}

void RecordImport::ReportDropped(std::optional<qsizetype> firstUnstored) const {
  const qsizetype count =
      firstUnstored
          ? std::ranges::count_if(droppedLines_, [&](qsizetype line) { return line < *firstUnstored; })
          : droppedLines_.size();
  if (count == 0) return;
  const QString lines = count == 1 ? "1 line was" : QString("%1 lines were").arg(count);
  services_.prompts.Warn(
      lines +
          " not imported, for lack of a patient number or a valid date and time, or because"
          " tests of their patient cannot be told apart.",
      "Import");
}

void RecordImport::EnterMoment(Moment moment) {
  // Save parses both boxes back, and would take an empty one as now.
  editor_.Details()[Field::TestDate] = FormatDate(moment.date);
  editor_.Details()[Field::TestTime] = FormatTime(moment.time);
}

}  // namespace selvanix::mirelton
