/*
 * Pins how a database value converts to an integer, a real or text, and how a date and time moves
 * between text, its parts and a serial day number. The date tests go out through toText or
 * toSerial and back through parse or fromSerial. Unreadable input is expected to end in 0 or an
 * invalid date, not in an exception.
 */
#include <gtest/gtest.h>

#include "platform/dao/DateTime.h"
#include "platform/dao/Value.h"

namespace bw::dao {
namespace {

TEST(ValueTest, ConvertsForBindingToMembers) {
  EXPECT_EQ(Value().asInteger(), 0);
  // Halves round away from zero: truncation would give 2 and -2, and so would rounding to even.
  EXPECT_EQ(Value(2.5).asInteger(), 3);
  EXPECT_EQ(Value(-2.5).asInteger(), -3);
  EXPECT_EQ(Value(" 42 ").asInteger(), 42);
  EXPECT_EQ(Value("42abc").asInteger(), 0);
  EXPECT_DOUBLE_EQ(Value("1e3").asReal(), 1000.0);
  EXPECT_DOUBLE_EQ(Value("nan").asReal(), 0.0);
  // The result saturates, since a plain cast of 1e300 to long long is undefined.
  EXPECT_EQ(Value(1e300).asInteger(), std::numeric_limits<long long>::max());
  EXPECT_EQ(Value(true), Value(1));
  EXPECT_NE(Value(1), Value(1.0)) << "equality keeps the type";
  EXPECT_EQ(Value(0.1).asText(), "0.1");
  EXPECT_EQ(Value().asText(), "");
}

TEST(DateTimeTest, ParsesFormatsAndCountsDaysLikeASerialDate) {
  EXPECT_EQ(DateTime::parse("2024-02-29 23:59:58").toText(), "2024-02-29 23:59:58");
  EXPECT_EQ(DateTime::parse("2024-02-29T06:07").toText(), "2024-02-29 06:07:00");
  EXPECT_EQ(DateTime::parse("2024-03-01").toText(), "2024-03-01 00:00:00");
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-01-01 24:00", "2024-1-1", "yesterday", "", "2024-01-01 10:00:00Z"})
    EXPECT_EQ(DateTime::parse(bad).status, DateTime::Status::Invalid) << bad;
  EXPECT_DOUBLE_EQ(DateTime::fromParts(1899, 12, 30).toSerial(), 0.0);
  EXPECT_DOUBLE_EQ(DateTime::fromParts(1900, 1, 1, 12).toSerial(), 2.5);
  EXPECT_DOUBLE_EQ(DateTime::fromParts(2024, 3, 1).toSerial(), 45352.0);
  const DateTime t = DateTime::fromParts(2031, 7, 15, 13, 45, 30);
  EXPECT_EQ(DateTime::fromSerial(t.toSerial()), t);
  // Negative serials count straight back in time: -1.25 is day -2 (28 December) plus 0.75 of a
  // day, 18:00. Reading .25 as the time of day would give 29 December 06:00.
  EXPECT_EQ(DateTime::fromSerial(-1.25).toText(), "1899-12-28 18:00:00");
  EXPECT_FALSE(DateTime::fromSerial(1e12).isValid());
  EXPECT_EQ(DateTime().toSerial(), 0.0);
}

TEST(DateTimeTest, KnowsWeekdaysAndMovesByDays) {
  const DateTime y2k = DateTime::fromParts(2000, 1, 1);
  EXPECT_DOUBLE_EQ(y2k.toSerial(), 36526.0);
  EXPECT_EQ(y2k.dayOfWeek(), 6) << "a Saturday";
  EXPECT_EQ(DateTime::fromParts(2024, 3, 3).dayOfWeek(), 0);
  // Day 0 is a Saturday, and 36526 is a multiple of 7, so 2000-01-01 is one too.
  EXPECT_EQ(DateTime::fromParts(1899, 12, 30).dayOfWeek(), 6);
  EXPECT_EQ(DateTime().dayOfWeek(), -1);
  EXPECT_EQ(DateTime::fromParts(2024, 2, 28, 20).plusDays(0.25).toText(), "2024-02-29 02:00:00");
  EXPECT_EQ(DateTime::fromParts(2024, 3, 1, 6).plusDays(-1.5).toText(), "2024-02-28 18:00:00");
  EXPECT_EQ(DateTime::fromParts(2024, 3, 1, 6, 7, 8).dateOnly().toText(), "2024-03-01 00:00:00");
  EXPECT_FALSE(DateTime().plusDays(1).isValid());
  EXPECT_FALSE(DateTime::fromParts(9999, 12, 31).plusDays(1).isValid());
  // A time of day alone stands on the serial date's day 0.
  EXPECT_EQ(DateTime::parse("08:30").toText(), "1899-12-30 08:30:00");
  EXPECT_DOUBLE_EQ(DateTime::parse("18:00:00").toSerial(), 0.75);
  for (const char* bad : {"24:00", "8:30", "08:30:", "08:30 ", "08:61"})
    EXPECT_EQ(DateTime::parse(bad).status, DateTime::Status::Invalid) << bad;
}

}  // namespace
}  // namespace bw::dao
