#pragma once

#include <QLocale>

#include "mirelton/audiometry/audiogram.h"
#include "mirelton/core/rows.h"
#include "mirelton/core/services.h"

// Category texts are stored, filtered on and exchanged in files: every blank in them counts.
namespace selvanix::mirelton {

struct Schemes {
  bool hse = false;
  bool mp42 = false;
  bool pam = false;
  bool ipa = false;
};

// Those named in the settings that the user's locale is offered.
Schemes EnabledSchemes(const QString& categorisationSchemes, const User& user);

// A test with what the schemes need to know around it.
struct CategoryInput {
  Audiogram current;
  Audiogram previous;
  Sex sex = Sex::NotSpecified;
  QDate dateOfBirth;
  QDate testDate;
  QDate previousTestDate;
};

// Why the HSE scheme gave up, when it is something that the user can put right.
enum class DateProblem { None, NoDateOfBirth, NoTestDate, BornAfterTest, NoPreviousDate };

struct Category {
  QString text;
  double mp42 = 0;
  double pam = 0;
  double ipa = 0;
  DateProblem problem = DateProblem::None;
};

// Whole years of 365.25 days, rounded down.
int YearsBetween(QDate from, QDate to);

// The parts of the enabled schemes, one after another. The locale gives MP42 its decimal mark.
Category Categorise(const CategoryInput& input, Schemes schemes, const QLocale& locale = {});

// What the category box shows of a test that has just been categorised.
QString CategoryBoxText(const QString& categoryText);

}  // namespace selvanix::mirelton
