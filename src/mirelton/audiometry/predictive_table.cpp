/*
 * Turns the lines of a table file into cells by frequency, age band and value number, and looks up
 * the cells for a patient's age. Read() goes through the lines in order, because a value line
 * belongs to the frequency selected last, even by an earlier file. Cells gather in a local Reading
 * and replace the stored ones of that sex only after the last line.
 */
#include "mirelton/audiometry/predictive_table.h"

#include <algorithm>
#include <set>
#include <utility>

#include "mirelton/audiometry/categories.h"
#include "mirelton/core/dash.h"
#include "platform/error.h"
#include "platform/numbers.h"

namespace selvanix::mirelton {
namespace {

using enum Frequency;
// A file may give values for the table's other frequencies too, but these are neither drawn nor
// reported when they are not numbers.
constexpr std::array kBandFrequencies{Hz250, Hz500, Hz1000, Hz2000, Hz3000, Hz4000, Hz6000, Hz8000};

constexpr int kYoungest = 20;
constexpr int kOldest = 80;
constexpr int kYearsPerBand = 5;

// Ages beyond the table take its first or last band: 17 gives 0, 47 gives 27 / 5 = 5, the band
// from 45, and 93 gives 12.
std::size_t AgeBand(int age) {
  return static_cast<std::size_t>((std::clamp(age, kYoungest, kOldest) - kYoungest) / kYearsPerBand);
}

// A band is named by its lowest age.
std::optional<std::size_t> AgeIndex(const QString& text) {
  for (int age = kYoungest; age <= kOldest; age += kYearsPerBand) {
    if (text == QString::number(age)) return AgeBand(age);
  }
  return std::nullopt;
}

std::optional<Frequency> FreqIndex(const QString& text) {
  for (const Frequency frequency : kFrequencies) {
    if (text == QString::number(kHertz[frequency])) return frequency;
  }
  return std::nullopt;
}

std::optional<int> GetAgeAtTest(QDate dateOfBirth, QDate testDate) {
  if (!dateOfBirth.isValid() || !testDate.isValid()) return std::nullopt;
  const int age = YearsBetween(dateOfBirth, testDate);
  // An age of -1 counts as unknown; AgeBand() would otherwise clamp it to the youngest band.
  return age == -1 ? std::nullopt : std::optional(age);
}

Error InLine(const Error& error, qsizetype line, const QString& fileName) {
  return {error.Number(), QString("%1 in line %2 of %3").arg(error.Description()).arg(line).arg(fileName)};
}

Error OutOfRange() { return {ErrorNumber::SubscriptOutOfRange, "Subscript out of range"}; }

[[noreturn]] void Refuse(const QString& complaint, Prompts& prompts) {
  prompts.Tell(complaint);
  throw OutOfRange();
}

}  // namespace

QList<Error> PredictiveTable::Read(Sex sex, const QString& fileName, const QStringList& lines,
                                   Prompts& prompts) {
  Reading reading;
  for (const QString& line : lines) {
    ++reading.line;
    try {
      if (line.startsWith('{')) SelectFrequency(line, prompts);
      if (line.startsWith('[')) ReadValues(line, reading, prompts);
    } catch (const Error& error) {
      throw InLine(error, reading.line, fileName);
    }
  }
  (sex == Sex::Female ? women_ : men_) = reading.cells;

  // A set tells a line once, however many of its values are bad, and in file order.
  std::set<qsizetype> linesToTell;
  for (const auto& [place, line] : reading.notNumbers) {
    if (std::ranges::find(kBandFrequencies, std::get<Frequency>(place)) != kBandFrequencies.end()) {
      linesToTell.insert(line);
    }
  }
  QList<Error> notNumbers;
  for (const qsizetype line : linesToTell) notNumbers.append(InLine(TypeMismatch(), line, fileName));
  return notNumbers;
}

PredictiveBand PredictiveTable::BandFor(Sex sex, QDate dateOfBirth, QDate testDate) const {
  const std::optional<int> age = GetAgeAtTest(dateOfBirth, testDate);
  if (!age || sex == Sex::NotSpecified) return {};

  PredictiveBand band;
  for (const Frequency frequency : kBandFrequencies) {
    const auto& [better, median, worse] = (sex == Sex::Female ? women_ : men_)[frequency][AgeBand(*age)];
    if (better || median || worse) band.append({frequency, better, median, worse});
  }
  return band;
}

// Any character closes the line.
void PredictiveTable::SelectFrequency(const QString& line, Prompts& prompts) {
  if (line.size() < 2) throw Error(ErrorNumber::InvalidArgument, "Invalid procedure call or argument");
  // "{1000}" loses its last character, then its first, which leaves "1000".
  selected_ = FreqIndex(line.chopped(1).mid(1));
  if (!selected_) prompts.Tell("PredictiveFile Freq Error");
}

// Values that the line does not give stay as an earlier line left them. A line without values, such as a
// heading "[Men]", changes nothing.
void PredictiveTable::ReadValues(const QString& line, Reading& reading, Prompts& prompts) const {
  const std::optional<std::size_t> ageBand = AgeIndex(line.mid(1, 2));
  if (!ageBand) prompts.Tell("Predictive File Age Error");

  // For "[45],-1,3," the split gives "[45]", "-1", "3" and an empty last part. The first is
  // dropped here and the last below, so the third value keeps what an earlier line gave it,
  // whereas "[45],-1,3,-" clears it.
  QStringList values = line.split(',').mid(1);
  if (line.endsWith(',')) {
    values.removeLast();
    if (values.isEmpty()) throw OutOfRange();
  }
  if (values.isEmpty()) return;
  // Checked only now, so that a heading, or an unknown age without values, is not refused.
  if (!selected_ || !ageBand) throw OutOfRange();
  Cell& cell = reading.cells[*selected_][*ageBand];
  if (values.size() > std::ssize(cell)) Refuse("Tableindex Error", prompts);
  for (std::size_t i = 0; std::cmp_less(i, values.size()); ++i) {
    const QString& value = values[static_cast<qsizetype>(i)];
    cell[i] = ParseNumber(value);
    const Reading::Place place{*selected_, *ageBand, i};
    if (cell[i] || IsEmptyOrDash(value)) {
      // A number, a dash or an empty value in a later line withdraws the complaint about this
      // place.
      reading.notNumbers.erase(place);
    } else {
      reading.notNumbers[place] = reading.line;
    }
  }
}

}  // namespace selvanix::mirelton
