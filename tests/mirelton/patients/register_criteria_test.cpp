/*
 * Checks how typed criteria, sort keys and search texts turn into queries and conditions, by
 * running them on five audiograms of four patients. The constructor stores these tests, Filter
 * builds a query, and Listing runs one and shows each row as patient and day, such as "A1:29". The
 * order of the rows is part of what is checked.
 */
#include "mirelton/patients/register_criteria.h"

#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

class RegisterCriteria : public Practice {
 protected:
  using Typed = QList<std::pair<Criterion, QString>>;

  RegisterCriteria() {
    using enum Field;
    Add("A1", "31/01/2004", {{Surname, "Smith"}, {Location, "North"}, {RecallDate, "01/02/2005"}});
    Add("A1", "29/02/2004", {{Location, "north"}, {RecallDate, "01/03/2007"}});
    Add("B2", "01/02/2004",
        {{Surname, "O'Brien"},
         {DeptUnit, "Goods' In"},
         {DateJoined, "01/01/2000"},
         {DateLeft, "01/07/2002"}});
    Add("C3", "01/03/2004",
        {{Surname, "smithson"}, {F2, "RecallDate"}, {DateJoined, "01/01/1990"}, {DateLeft, "01/01/1995"}});
    Add("D4", "01/02/1904",
        {{Surname, "Émile [5%_]"}, {DateOfBirth, "01/01/1880"}, {RecallDate, "01/02/2006"}});
    // The search test relies on this query, which lists each patient once; Listing replaces it
    // with its own.
    listed.SetPatientListQuery();
  }

  void Add(const QString& patNo, const QString& date, const QList<std::pair<Field, QString>>& texts) {
    AddAudiogram(patNo, date, 10, [&](AudiogramEditor& editor) {
      for (const auto& [field, text] : texts) editor.Details()[field] = text;
    });
  }

  static std::optional<RegisterQuery> Filter(const Typed& typed) {
    FilterCriteria criteria;
    for (const auto& [criterion, text] : typed) criteria[criterion] = text;
    return FilterQuery(criteria);
  }

  // Each row as its patient and the day of its test.
  QString Listing(const RegisterQuery& query) {
    listed.SetQuery(query);
    QStringList rows;
    for (int row = 0; row < listed.RecordCount(); ++row) {
      const TestKey test = listed.RowAt(row).key;
      rows << test.patNo + ':' + QString::number(test.moment.date.day());
    }
    return rows.join(' ');
  }

  Register listed{database, Side::Audiometry};
};

TEST_F(RegisterCriteria, AFilterListsTheTestsThatMeetEveryCriterion) {
  using enum Criterion;
  // B2 served 30 months and C3 60, so "at least 2 years 6 months, below 5 years" finds B2 alone. A
  // filter compares whole texts, where "*" and quotes are ordinary characters. A recall criterion
  // looks at a patient's latest test only: the recall of A1:31 is in range too but is not listed.
  const std::pair<Typed, const char*> cases[] = {
      {{{Location, "NORTH"}}, "A1:29 A1:31"},
      {{{Surname, "éMILE [5%_]"}}, "D4:1"},
      {{{DeptUnit, "Goods' In"}}, "B2:1"},
      {{{Surname, "Smith*"}}, ""},
      {{{Surname, "' OR 1=1 --"}}, ""},
      {{{TestedFrom, "01/02/2004"}, {TestedUpTo, "29/02/2004 "}}, "B2:1 A1:29"},
      {{{Location, "North"}, {TestedUpTo, "1/2/2004"}}, "A1:31"},
      {{{BornUpTo, "01/01/1900"}}, "D4:1"},
      {{{RecallFrom, "01/01/2005"}}, "D4:1 A1:29"},
      {{{ServiceAtLeastYears, "2"}, {ServiceAtLeastMonths, "6"}, {ServiceBelowYears, "5"}}, "B2:1"},
      {{{ServiceAtLeastYears, "2.5 years"}}, "B2:1 C3:1"},
      {{{ServiceAtLeastMonths, "31"}}, "C3:1"},
  };
  for (const auto& [typed, rows] : cases) {
    EXPECT_EQ(Listing(Filter(typed).value()), rows) << qPrintable(typed.last().second);
  }
  // The text is the name of a column, yet it must not be taken for a recall criterion.
  EXPECT_FALSE(Filter({{F2, "RecallDate"}})->latestOnly);
  EXPECT_FALSE(Filter({})->IsFiltered());
  // A date that cannot be read gives no query at all, not one without that criterion.
  for (const char* date : {"-", " ", "30/02/2004"}) EXPECT_FALSE(Filter({{LeftUpTo, date}}));
  // 2731 years are 32,772 months, more than the 32,767 a signed 16-bit number can hold.
  EXPECT_THAT([] { Filter({{ServiceBelowYears, "2731"}}); }, FailsWith(ErrorNumber::Overflow));
}

TEST_F(RegisterCriteria, ASortListsEveryTestAndKeepsTheFilter) {
  const ColumnChoice& surname = kSortKeys[1];
  const ColumnChoice& testDate = kSortKeys[3];
  // É sorts as E, before O'Brien, and not after the plain letters.
  EXPECT_EQ(Listing(SortedQuery({}, surname)), "D4:1 B2:1 A1:29 A1:31 C3:1");
  EXPECT_EQ(Listing(SortedQuery({}, testDate)), "D4:1 A1:31 B2:1 A1:29 C3:1");
  EXPECT_EQ(Listing(SortedQuery(*Filter({{Criterion::Location, "North"}}), testDate)), "A1:31 A1:29");
  // The sort keeps the filter's limit to latest tests, so A1:31 stays out.
  EXPECT_EQ(Listing(SortedQuery(*Filter({{Criterion::RecallUpTo, "01/01/2010"}}), testDate)), "D4:1 A1:29");
}

TEST_F(RegisterCriteria, ASearchMatchesTheWholeField) {
  // Here "*" and "?" are wildcards, while "_", "%" and "[" stand for themselves. Spaces around the
  // text and letter case do not matter.
  const std::tuple<Column, const char*, const char*> cases[] = {
      {Column::Surname, " smith ", "A1"},
      {Column::Surname, "SMITH*", "C3 A1"},
      {Column::Surname, "o'br?en", "B2"},
      {Column::Surname, "?mile [5%_]", "D4"},
      {Column::Surname, "émile*", "D4"},
      {Column::Surname, "Sm_th", ""},
      {Column::Surname, "%", ""},
      {Column::Surname, "[S]mith", ""},
      {Column::LastTest, "01/02/2004", "B2"},
      {Column::LastTest, "1/2/1904", "D4"},
  };
  for (const auto& [column, text, patients] : cases) {
    const Condition condition = SearchCondition(column, text);
    QStringList found;
    // Each search starts one row after the last match, or it would find the same row forever.
    for (auto row = listed.Find(condition); row; row = listed.Find(condition, *row + 1)) {
      found << listed.RowAt(*row).key.patNo;
    }
    EXPECT_EQ(found.join(' '), patients) << text;
  }
}

}  // namespace
}  // namespace selvanix::mirelton
