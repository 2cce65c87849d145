/*
 * Turns what was typed in the find, sort and filter dialogs into the SQL conditions and orders
 * that Register runs. For a filter, kRules gives each box its column and comparison, ConditionOf
 * makes one condition of it, and FilterQuery joins the conditions with AND. Placeholders are bound
 * by position, so values are appended in the order of their conditions. SortedQuery keeps the
 * filter of the query it is given and replaces only the order, its caption and, without a filter,
 * the limit to latest tests.
 */
#include "mirelton/patients/register_criteria.h"

#include <utility>

#include "platform/dates.h"
#include "platform/error.h"
#include "platform/numbers.h"

namespace selvanix::mirelton {
namespace {

// From and UpTo include the date itself. ServiceBelow is strict and ServiceAtLeast is not, so 24
// months is at least 2 years but not below 2 years.
enum class Comparison { Equal, From, UpTo, ServiceBelow, ServiceAtLeast };

struct Rule {
  std::optional<Column> column;
  Comparison comparison = Comparison::Equal;
};

// Entries go by position, in the order of Criterion. The years and months boxes of one length of
// service share a rule, since they make a single condition.
constexpr EnumArray<Criterion, Rule, kCriterionCount> kRules{{{
    {Column::PatNo},
    {Column::Surname},
    {Column::Forenames},
    {Column::PositionRank},
    {Column::DeptUnit},
    {Column::Company},
    {Column::Location},
    {Column::Examiner},
    {Column::LeavingReason},
    {Column::Status},
    {Column::Sex},
    {Column::LastTest, Comparison::From},
    {Column::LastTest, Comparison::UpTo},
    {Column::DateOfBirth, Comparison::From},
    {Column::DateOfBirth, Comparison::UpTo},
    {Column::PreviousTest, Comparison::From},
    {Column::PreviousTest, Comparison::UpTo},
    {Column::DateJoined, Comparison::From},
    {Column::DateJoined, Comparison::UpTo},
    {Column::DateLeft, Comparison::From},
    {Column::DateLeft, Comparison::UpTo},
    {Column::RecallDate, Comparison::From},
    {Column::RecallDate, Comparison::UpTo},
    {std::nullopt, Comparison::ServiceBelow},
    {std::nullopt, Comparison::ServiceBelow},
    {std::nullopt, Comparison::ServiceAtLeast},
    {std::nullopt, Comparison::ServiceAtLeast},
    {Column::F1},
    {Column::F2},
    {Column::F3},
}}};

// Compared in whole months; the register's own column shows ServiceLengthText, which is text and
// cannot be compared so.
constexpr auto kServiceMonthsField = "test.LengthofService";

QString OrderOf(Column column) {
  const ColumnInfo& info = kColumns[column];
  return info.kind == ColumnInfo::Kind::Text ? QString("sortkey(%1)").arg(info.field) : info.field;
}

// Rows with equal keys stay together by patient, newest test first.
QString OrderBy(const QString& key) {
  return key + ", test.PatNo, test.DateofTest DESC, test.TimeofTest DESC";
}

int TotalMonths(const QString& years, const QString& months) {
  constexpr int kMonthsInYear = 12;
  // Rounded once, after adding: 2 years and 6 months give 30.
  const int total = RoundHalfEven(LeadingNumber(years) * kMonthsInYear + LeadingNumber(months));
  // The limit is 32767 months: 2730 years make 32760 and pass, 2731 make 32772 and throw.
  if (!std::in_range<qint16>(total)) throw Error(ErrorNumber::Overflow, "Overflow");
  return total;
}

// Nothing for a date that cannot be read. Both boxes of a length of service give the same condition.
std::optional<Condition> ConditionOf(Criterion criterion, const FilterCriteria& criteria) {
  using enum Criterion;
  const auto& [column, comparison] = kRules[criterion];
  const QString field = column ? kColumns[*column].field : kServiceMonthsField;
  // The typed text must equal the whole field but for case; unlike in SearchCondition, wildcards
  // have no meaning and spaces at the ends are kept.
  if (comparison == Comparison::Equal) {
    return Condition{"casefold(" + field + ") = casefold(?)", {criteria[criterion]}};
  }
  if (comparison == Comparison::ServiceBelow) {
    return Condition{field + " < ?",
                     {TotalMonths(criteria[ServiceBelowYears], criteria[ServiceBelowMonths])}};
  }
  if (comparison == Comparison::ServiceAtLeast) {
    return Condition{field + " >= ?",
                     {TotalMonths(criteria[ServiceAtLeastYears], criteria[ServiceAtLeastMonths])}};
  }
  const QDate date = ParseDate(criteria[criterion]);
  if (!date.isValid()) return std::nullopt;
  return Condition{field + (comparison == Comparison::From ? " >= ?" : " <= ?"), {date}};
}

}  // namespace

// Spaces around the text are dropped. A typed "[" becomes "[[]", a set holding only that
// character, so "A[1" looks for just that text.
Condition SearchCondition(Column column, const QString& text) {
  const QString field = kColumns[column].field;
  if (kColumns[column].kind == ColumnInfo::Kind::Text) {
    // "[" is the one further character that GLOB gives a meaning.
    return {"casefold(" + field + ") GLOB casefold(?)", {text.trimmed().replace('[', "[[]")}};
  }
  const QDate date = ParseDate(text);
  if (!date.isValid()) throw Error(ErrorNumber::TypeMismatch, strings::kInvalidDate);
  return {field + " = ?", {date}};
}

RegisterQuery SortedQuery(RegisterQuery query, const ColumnChoice& key) {
  // The plain patient list turns into a list of every test, while a filter on the recall date
  // keeps its limit to each patient's latest.
  query.latestOnly = query.latestOnly && query.IsFiltered();
  query.orderBy = OrderBy(OrderOf(key.column));
  query.sortCaption = key.caption;
  return query;
}

std::optional<Column> SourceColumn(Criterion criterion) { return kRules[criterion].column; }

std::optional<RegisterQuery> FilterQuery(const FilterCriteria& criteria) {
  RegisterQuery query{.latestOnly = false};
  QStringList conditions;
  for (const Criterion criterion : kCriteria) {
    if (criteria[criterion].isEmpty()) continue;
    const std::optional<Condition> condition = ConditionOf(criterion, criteria);
    // One unreadable date gives up the whole query, rather than listing more than was asked for.
    if (!condition) return std::nullopt;
    // With both years and months filled, the second box gives the same SQL again; its value must
    // be left out along with it. From and UpTo on one column differ in their operator, so both
    // stay.
    if (conditions.contains(condition->sql)) continue;

    const std::optional<Column> column = kRules[criterion].column;
    conditions << condition->sql;
    query.filter.values << condition->values;
    // Overwritten at each filled box, so the last one decides: a surname with a tested-from date
    // sorts by the date of the test.
    query.orderBy = OrderBy(column ? OrderOf(*column) : kServiceMonthsField);
    // A later test settles the recall of an earlier one.
    if (column == Column::RecallDate) query.latestOnly = true;
  }
  query.filter.sql = conditions.join(" AND ");
  return query;
}

}  // namespace selvanix::mirelton
