/*
 * Pins down which texts the date, time and number parsers accept and what they give for the rest:
 * an invalid date or time, or no number.
 */
#include "platform/dates.h"
#include "platform/numbers.h"
#include "support/testing.h"

namespace selvanix {
namespace {

TEST(Dates, AreReadDayFirst) {
  EXPECT_EQ(ParseDate(u"05/03/2004"), QDate(2004, 3, 5));
  EXPECT_EQ(ParseDate(u" 5/3/04 "), QDate(2004, 3, 5));
  // Two-digit years fall in two centuries: 04 above is 2004, but 64 is 1964.
  EXPECT_EQ(ParseDate(u"5.3.64"), QDate(1964, 3, 5));
  // 03/25/2004 is refused, not read month first, and underscores left from an input mask do not
  // count as digits.
  for (const QString text :
       {"", "31/02/2004", "03/25/2004", "05/03/200", "05/03/20__", "5/3", "2004-03-05"}) {
    EXPECT_FALSE(ParseDate(text).isValid()) << text.toStdString();
  }
  EXPECT_EQ(FormatDateTime(QDate(2004, 3, 5), QTime(14, 2, 9)), "05/03/2004 14:02:09");
}

TEST(Times, NeedNeitherPaddingNorSeconds) {
  EXPECT_EQ(ParseTime(u"9:5"), QTime(9, 5));
  EXPECT_EQ(ParseTime(u"23:59:58"), QTime(23, 59, 58));
  for (const QString text : {"", "25:00:00", "12", "12:30:__"}) EXPECT_FALSE(ParseTime(text).isValid());
}

TEST(Numbers, ArePlainDecimals) {
  EXPECT_EQ(ParseNumber(u" -10 "), -10);
  EXPECT_EQ(ParseNumber(u"2.5"), 2.5);
  for (const QString text : {"", "-", "1e3", "nan", "12a", "1,5"}) EXPECT_EQ(ParseNumber(text), std::nullopt);
  // Each is read to the nearest double, and one too large for any is none.
  for (const auto& [text, number] :
       {std::pair(u"+.5", 0.5), {u"7.", 7.0}, {u"0.1", 0.1}, {u"-0.30000000000000004", -0.30000000000000004}})
    EXPECT_EQ(ParseNumber(text), number);
  // The largest double is about 1.8e308, far below 400 nines.
  EXPECT_EQ(ParseNumber(QString(400, '9')), std::nullopt);
  EXPECT_EQ(LeadingNumber(u" 2.5 years"), 2.5);
  EXPECT_EQ(LeadingNumber(u"years"), 0);
  // Ties go to the even neighbour; rounding halves up would give 3 here.
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
}

}  // namespace
}  // namespace selvanix
