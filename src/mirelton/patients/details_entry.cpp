/*
 * Fills the boxes of the Details page from stored rows and turns their text back into what is
 * stored. Each setter writes its own group of boxes and leaves the rest alone, but SetTest ends
 * with SetEmployment and so replaces an employment set before it. On the way out Cut and Stored
 * limit a box to its size, and AddressLines applies the one it is given to each address line.
 * BaselineText and ParseBaseline must agree on one form of text.
 */
#include "mirelton/patients/details_entry.h"

#include "mirelton/core/dash.h"
#include "mirelton/core/schema.h"
#include "mirelton/patients/service_length.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

Field AddressField(std::size_t line) {
  return static_cast<Field>(static_cast<std::size_t>(Field::Address1) + line);
}

}  // namespace

int FieldSize(Field field) {
  switch (field) {
    case Field::PatNo:
      return kPatNoSize;
    case Field::TestType:
      return kTestTypeSize;
    case Field::F1:
    case Field::F2:
    case Field::F3:
      return kUserFieldSize;
    case Field::Categorisation:
      return kCategorisationSize;
    case Field::Notes:
      return -1;
    default:
      return kNameSize;
  }
}

// The -1 that FieldSize gives for Notes works here because left() returns the whole text for a
// negative count.
QString DetailsEntry::Cut(Field field) const { return texts[field].left(FieldSize(field)); }

QString DetailsEntry::Stored(Field field) const { return DashIfEmpty(Cut(field)); }

Address DetailsEntry::AddressLines(QString (DetailsEntry::*text)(Field) const) const {
  Address address;
  for (std::size_t line = 0; line < address.size(); ++line) address[line] = (this->*text)(AddressField(line));
  return address;
}

void DetailsEntry::SetPatient(const Patient& patient) {
  texts[Field::PatNo] = patient.patNo;
  texts[Field::Surname] = patient.surname;
  texts[Field::Forenames] = patient.forenames;
  texts[Field::DateOfBirth] = FormatDate(patient.dateOfBirth);
  texts[Field::BaselineLeft] = BaselineText(patient.baselineLeft);
  texts[Field::BaselineRight] = BaselineText(patient.baselineRight);
  sex = patient.sex;
}

void DetailsEntry::SetAddress(const Address& address) {
  for (std::size_t line = 0; line < address.size(); ++line) texts[AddressField(line)] = address[line];
}

void DetailsEntry::SetEmployment(const Employment& employment) {
  texts[Field::PositionRank] = employment.positionRank;
  texts[Field::DeptUnit] = employment.deptUnit;
  texts[Field::Company] = employment.company;
  texts[Field::Location] = employment.location;
  texts[Field::LeavingReason] = employment.leavingReason;
  texts[Field::Status] = employment.status;
  texts[Field::DateJoined] = FormatDate(employment.dateJoined);
  texts[Field::DateLeft] = FormatDate(employment.dateLeft);
  // The box is worked out from the months; serviceLengthText is not used for it.
  texts[Field::ServiceLength] = ServiceLengthText(employment.serviceMonths);
}

void DetailsEntry::SetTest(const TestDetails& details) {
  texts[Field::TestType] = details.testType;
  texts[Field::TestDate] = FormatDate(details.key.moment.date);
  texts[Field::TestTime] = FormatTime(details.key.moment.time);
  texts[Field::PreviousTest] = FormatDate(details.previousTest);
  texts[Field::Examiner] = details.examiner;
  texts[Field::SerialNo] = details.serialNo;
  texts[Field::Calibrated] = FormatDate(details.calibrated);
  texts[Field::RecallDate] = FormatDate(details.recallDate);
  texts[Field::F1] = details.userFields[0];
  texts[Field::F2] = details.userFields[1];
  texts[Field::F3] = details.userFields[2];
  texts[Field::Categorisation] = details.categorisation;
  texts[Field::Notes] = details.notes;
  SetEmployment(details.employment);
}

QString BaselineText(Moment baseline) {
  return baseline.IsValid() ? FormatDate(baseline.date) + "  " + FormatTime(baseline.time) : kFirstAudiogram;
}

Moment ParseBaseline(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  if (blank < 0) return {};
  // The text is split at its first blank, so the time part still begins with the two blanks that
  // BaselineText puts in. "First Audiogram" is split as well, and ends as an empty Moment because
  // "First" is no date.
  const Moment baseline{ParseDate(QStringView(text).first(blank)),
                        ParseTime(QStringView(text).sliced(blank))};
  return baseline.IsValid() ? baseline : Moment();
}

}  // namespace selvanix::mirelton
