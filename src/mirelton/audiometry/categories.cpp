/*
 * Works out the category text and figures of an audiogram under the enabled schemes. Categorise()
 * starts from the HSE result, or from an empty category, and appends the text of each French
 * measure in a fixed order. All the schemes build on Sums(), which gives nothing when either ear
 * lacks a needed frequency, and each then reports incomplete data in its own words. Only the HSE
 * scheme looks at sex, dates and the previous test, and only it sets a DateProblem.
 */
#include "mirelton/audiometry/categories.h"

#include <algorithm>
#include <cmath>

namespace selvanix::mirelton {
namespace {

using enum Frequency;
using Frequencies = std::initializer_list<Frequency>;

// Nothing unless both ears were tested at every one of the frequencies.
std::optional<PerEar<int>> Sums(const Audiogram& audiogram, Frequencies frequencies) {
  PerEar<int> sums{};
  for (const Ear ear : kEars) {
    for (const Frequency frequency : frequencies) {
      const std::optional<int> level = audiogram[ear][frequency];
      if (!level) return std::nullopt;
      sums[ear] += *level;
    }
  }
  return sums;
}

// Limits for one ear's sum at 1, 2, 3, 4 and 6 kHz.
struct HseLevels {
  int warning;
  int referral;
};

// By age: up to 24, then in spans of five years, then 65 and over.
constexpr HseLevels kMen[] = {{51, 95},   {67, 113},  {82, 132},  {100, 154}, {121, 183},
                              {142, 211}, {165, 240}, {190, 269}, {217, 296}, {235, 311}};
constexpr HseLevels kWomen[] = {{46, 78},  {55, 91},   {63, 105},  {71, 119},  {80, 134},
                                {93, 153}, {111, 176}, {131, 204}, {157, 235}, {175, 255}};

HseLevels LevelsFor(Sex sex, int age) {
  // Ages up to 24 give band 0, 25 gives 5 - 4 = 1, and 65 gives 13 - 4 = 9. The clamp keeps
  // younger and older ages inside the tables.
  const int band = std::clamp(age / 5 - 4, 0, 9);
  return sex == Sex::Male ? kMen[band] : kWomen[band];
}

enum class EarCategory { Acceptable, Warning, Referral };

// Referral must be asked first, as a sum that reaches it has passed the warning limit too.
// Reaching a limit is enough: for a man of 30, in band 2, 82 is a warning and 132 a referral.
EarCategory CategoriseEar(int sumDb, HseLevels levels) {
  if (sumDb >= levels.referral) return EarCategory::Referral;
  if (sumDb >= levels.warning) return EarCategory::Warning;
  return EarCategory::Acceptable;
}

// A category's digit with the ear it applies to, or "B" for both.
QString Code(char digit, bool left, bool right) {
  if (!left && !right) return {};
  return QChar(digit) + QString(left && right ? "B " : left ? "L " : "R ");
}

QString LevelCodes(const PerEar<int>& sums, HseLevels levels) {
  using enum EarCategory;
  const EarCategory left = CategoriseEar(sums[Ear::Left], levels);
  const EarCategory right = CategoriseEar(sums[Ear::Right], levels);
  if (left == Acceptable && right == Acceptable) return "1 ";
  // Each ear lands in one of the two codes at most, so a warning on the left with a referral on
  // the right gives "2L 3R ". An acceptable ear beside a worse one is not mentioned.
  return Code('2', left == Warning, right == Warning) + Code('3', left == Referral, right == Referral);
}

// Category 4: a rise of 30 dB at 3, 4 and 6 kHz within three years. Nothing when that cannot be dated.
std::optional<QString> RapidLossCode(const CategoryInput& input, const PerEar<int>& now) {
  const auto before = Sums(input.previous, {Hz3000, Hz4000, Hz6000});
  // Comes before the date check, so that a patient's first test is still categorised and not given
  // up for want of a previous date.
  if (!before) return "4-no data ";
  if (!input.previousTestDate.isValid()) return std::nullopt;
  if (YearsBetween(input.previousTestDate, input.testDate) >= 3) return QString();
  // The rise is that of the sum over the three frequencies, not of each one: from 65 to 95 dB is
  // enough.
  const auto hasRisen = [&](Ear ear) { return now[ear] - (*before)[ear] >= 30; };
  return Code('4', hasRisen(Ear::Left), hasRisen(Ear::Right));
}

// The order of the checks decides which problem is reported when there are several. Thresholds
// come first, with DateProblem::None, as no date would mend them.
Category HSE2006Categorise(const CategoryInput& input) {
  const auto incomplete = [](DateProblem problem) {
    return Category{.text = "HSE: Data incomplete", .problem = problem};
  };
  const auto all = Sums(input.current, {Hz1000, Hz2000, Hz3000, Hz4000, Hz6000});
  const auto low = Sums(input.current, {Hz1000, Hz2000, Hz3000, Hz4000});
  const auto high = Sums(input.current, {Hz3000, Hz4000, Hz6000});
  if (!all || !low || !high) return incomplete(DateProblem::None);
  if (!input.dateOfBirth.isValid()) return incomplete(DateProblem::NoDateOfBirth);
  if (!input.testDate.isValid()) return incomplete(DateProblem::NoTestDate);
  const int age = YearsBetween(input.dateOfBirth, input.testDate);
  // YearsBetween() rounds down, so even a birth one day after the test gives -1 and is caught
  // here.
  if (age < 0) return incomplete(DateProblem::BornAfterTest);
  if (input.sex == Sex::NotSpecified) return {"No sex chosen "};
  const std::optional<QString> rapidLoss = RapidLossCode(input, *high);
  if (!rapidLoss) return incomplete(DateProblem::NoPreviousDate);

  // More than 40 dB between the ears' sums at 1 to 4 kHz; exactly 40 does not count.
  const bool unilateral = std::abs((*low)[Ear::Left] - (*low)[Ear::Right]) > 40;
  return {"HSE:  " + LevelCodes(*all, LevelsFor(input.sex, age)) + *rapidLoss + (unilateral ? "U " : "") +
          (age < 18 ? " Age under 18 " : "")};
}

struct Measure {
  QString text;
  double value = 0;
};

Measure Incomplete(const QString& name) { return {name + ": données incomplètes  "}; }

// The better ear's mean, reported from 35 dB.
Measure MP42Categorise(const Audiogram& audiogram, const QLocale& locale) {
  const auto sums = Sums(audiogram, {Hz500, Hz1000, Hz2000, Hz4000});
  if (!sums) return Incomplete("MP42");
  // The better ear is the one with the lower sum. Sums of 150 and 180 give 37.5, whereas a lower
  // sum of 139 gives 34.75 and leaves both text and value empty.
  const double value = std::ranges::min(*sums) / 4.0;
  if (value < 35) return {};
  return {"MP42= " + QString::number(value, 'f', 2).replace('.', locale.decimalPoint()) + "  ", value};
}

// A mean to one decimal, halves away from zero, with a blank for its sign and no needless zero: " .5".
QString MeanText(int sum, int count) {
  // Whole numbers throughout, so that halves round exactly: a sum of 25 over 4 is 6.25, and (500 +
  // 4) / 8 = 63 tenths gives " 6.3".
  const qint64 tenths = (qint64{20} * std::abs(sum) + count) / (2 * count);
  QString text = sum < 0 && tenths > 0 ? "-" : " ";
  if (tenths >= 10 || tenths == 0) text += QString::number(tenths / 10);
  if (tenths % 10 != 0) text += '.' + QString::number(tenths % 10);
  return text;
}

// PAM and IPA: the mean of both ears, then of the right (droite) and the left (gauche).
Measure BinauralMean(const QString& name, const Audiogram& audiogram, Frequencies frequencies) {
  const auto sums = Sums(audiogram, frequencies);
  if (!sums) return Incomplete(name);
  const int count = static_cast<int>(frequencies.size());
  const int both = (*sums)[Ear::Left] + (*sums)[Ear::Right];
  // The value keeps the unrounded mean. For PAM with 50 on the right and 55 on the left it is 105
  // / 4 = 26.25, and the text is "PAM= 26.3  [PAM(D)= 25, PAM(G)= 27.5]  ".
  return {QString("%1=%2  [%1(D)=%3, %1(G)=%4]  ")
              .arg(name, MeanText(both, 2 * count), MeanText((*sums)[Ear::Right], count),
                   MeanText((*sums)[Ear::Left], count)),
          both / (2.0 * count)};
}

}  // namespace

Schemes EnabledSchemes(const QString& categorisationSchemes, const User& user) {
  const auto names = [&](const char* scheme) {
    return categorisationSchemes.contains(scheme, Qt::CaseInsensitive);
  };
  // The user's locale decides between HSE and the three French measures, so the two sorts are
  // never enabled together here.
  if (!user.HasFrenchLocale()) return {.hse = names("HSE")};
  return {.mp42 = names("MP42"), .pam = names("PAM"), .ipa = names("IPA")};
}

int YearsBetween(QDate from, QDate to) {
  // Three calendar years without a leap day are 1095 days, or 2.998 years, and count as 2.
  return static_cast<int>(std::floor(static_cast<double>(from.daysTo(to)) / 365.25));
}

Category Categorise(const CategoryInput& input, Schemes schemes, const QLocale& locale) {
  Category category = schemes.hse ? HSE2006Categorise(input) : Category();
  const auto append = [&](const Measure& measure) {
    category.text += measure.text;
    return measure.value;
  };
  if (schemes.mp42) category.mp42 = append(MP42Categorise(input.current, locale));
  if (schemes.pam) category.pam = append(BinauralMean("PAM", input.current, {Hz2000, Hz4000}));
  if (schemes.ipa) category.ipa = append(BinauralMean("IPA", input.current, {Hz3000, Hz4000, Hz6000}));
  return category;
}

QString CategoryBoxText(const QString& categoryText) {
  // "No sex chosen " and any text with "4-no data " in it are shown as incomplete. The stored text
  // is not affected.
  return categoryText.contains("no", Qt::CaseInsensitive) ? "Data incomplete" : categoryText;
}

}  // namespace selvanix::mirelton
