#pragma once

#include <optional>

#include "mirelton/patients/record_editor.h"

namespace selvanix::mirelton {

// Puts a text from outside into its box. A date box is left as it is unless the text is a date, so nothing
// from outside empties a stored date of birth.
void EnterText(DetailsEntry& details, Field field, QStringView text);

// "M" and "F", in either case, choose the sex. Any other text leaves it as it is.
void EnterSex(DetailsEntry& details, QStringView letter);

// Surnames from outside match in any letter case, and in the form in which they would be stored.
bool HasSurname(const Patient& patient, QStringView surname,
                Qt::CaseSensitivity letterCase = Qt::CaseInsensitive);

// The steps that all imports share, whatever their records come from. They work a job's own editor, which
// is in browse mode between records. Database failures throw Error.
class RecordImport {
 public:
  RecordImport(const Services& services, RecordEditor& editor) : services_(services), editor_(editor) {}

  // The number as it would be stored.
  static QString CutPatNo(QStringView number);

  // The patient who has the number, once it is cut.
  std::optional<Patient> FindPatient(QStringView number) const;

  // The prefix with the smallest number from 1 onwards that gives a patient number not in use.
  QString FreePatNo(const QString& prefix);

  // True when the editor's side has a test of that patient at that moment that can be told apart. A record
  // of a moment whose tests cannot be is refused by Save instead, which says how to put them right.
  bool IsStored(const Patient& patient, Moment moment) const;

  // Both open an entry for a test at that moment: a blank one, or one with the patient's own details.
  void BeginNewPatient(QStringView number, Moment moment);
  void BeginNewTest(const Patient& patient, Moment moment);

  // Saves the entry. One that Save refuses is cancelled, and gives false.
  bool Store();

  // The number in the file of the line being read, for CountDropped().
  void BeginLine(qsizetype number) { line_ = number; }

  // Counts a bad line that has no message of its own.
  void CountDropped() { droppedLines_ << line_; }

  // Says how many there were, if any: of the lines before `firstUnstored` alone where the user is to import
  // the file again from that line, which reads the others again.
  void ReportDropped(std::optional<qsizetype> firstUnstored) const;

 private:
  void EnterMoment(Moment moment);

  const Services services_;
  RecordEditor& editor_;
  QHash<QString, int> lastFreeNumbers_;
  qsizetype line_ = 0;
  QList<qsizetype> droppedLines_;
};

}  // namespace selvanix::mirelton
