// ParseTime read from the right with its am/pm marker (never outside the text), the time of
// day texts, and the arithmetic in seconds.
#include <gtest/gtest.h>

#include "tests/util/text/text_fixture.h"
#include "util/text/time_text.h"

namespace text_test {
namespace {

// Checks the conversion between time texts and seconds. ParseTime turns a text into seconds and
// FormatTime writes seconds back as a time of day; the TimeAdd routines combine both, so their
// results wrap at midnight. TimeDiff and TimeSum return plain seconds that do not wrap.
TEST(ParseTime, Table) {
  struct Case {
    const char* name;
    // Digits are taken in pairs from the right as seconds, minutes and hours, and other characters
    // are passed over. "1234567" therefore gives 23, 45 and 67, and its leading 1 is dropped.
    std::string text;
    // The hour is adjusted for the marker and then taken modulo 24: 13 pm is 25, which becomes 1,
    // or 3600 seconds. Minutes and seconds are added as they stand. In "5pm" the 5 is dropped with
    // the marker, leaving hour 0, which pm turns into 12.
    int32_t seconds;
  } cases[] = {
      {"hh:mm:ss", "12:30:45", 12 * 3600 + 30 * 60 + 45},
      {"one-digit hour", "9:05:00", 9 * 3600 + 5 * 60},
      {"two fields are minutes and seconds", "12:30", 12 * 60 + 30},
      {"pm adds 12", "1:30:00 pm", 48600},
      {"noon pm stays 12", "12:00:00 pm", 43200},
      {"midnight am is 0", "12:00:00 am", 0},
      {"upper-case marker", "1:00:00 AM", 3600},
      {"any other letter before m is pm", "1:00:00 xm", 13 * 3600},
      {"hours modulo 24", "25:00:00", 3600},
      {"pm past 12 wraps", "13:00:00 pm", 3600},
      {"minutes and seconds not limited", "00:99:99", 99 * 60 + 99},
      {"only the last six digits", "1234567", 23 * 3600 + 45 * 60 + 67},
      {"separators of any kind", "10.20.30", 10 * 3600 + 20 * 60 + 30},
      {"no digits", "::", 0},
      {"a lone m has nothing before it", "m", 12 * 3600},
      {"the character before the marker goes with it", "5pm", 12 * 3600},
      {"two characters ending in m", "am", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util::ParseTime(c.text), c.seconds);
  }
}

TEST(FormatTime, TimeOfDay) {
  EXPECT_EQ(util::FormatTime(0, ':'), "00:00:00");
  EXPECT_EQ(util::FormatTime(86399, ':'), "23:59:59");
  EXPECT_EQ(util::FormatTime(86400 + 61, ':'), "00:01:01");
  EXPECT_EQ(util::FormatTime(-1, ':'), "23:59:59");
  // Three whole days drop out and -60 becomes 86340, or 23:59:00. The C++ remainder of a negative
  // number is negative, so a day has to be added.
  EXPECT_EQ(util::FormatTime(-86400 * 3 - 60, '.'), "23.59.00");
}

class TimeTexts : public TextFixture {};

TEST_F(TimeTexts, SecondsAndArithmetic) {
  EXPECT_EQ(util::TimeToSeconds(""), 0);
  EXPECT_EQ(util::TimeToSeconds("1:30:00 pm"), 48600);
  EXPECT_EQ(util::TimeToSeconds("12:00:00 am"), 0);
  EXPECT_EQ(util::TimeAddSeconds(lib_, -1, "00:00:00"), "23:59:59");
  EXPECT_EQ(util::TimeAddMinutes(lib_, 90, "23:00:00"), "00:30:00");
  EXPECT_EQ(util::TimeAddHours(lib_, -25, "01:00:00"), "00:00:00");
  // 32767 hours are 1365 days and 7 hours. As seconds they no longer fit 16 bits, so the product
  // needs 32.
  EXPECT_EQ(util::TimeAddHours(lib_, 32767, "00:00:00"), "07:00:00");
  const int32_t s = 3661;
  EXPECT_EQ(util::SecondsToTime(lib_, s), "01:01:01");
  EXPECT_EQ(util::TimeDiff("10:00:00", "09:00:00"), 3600);
  // The second time is subtracted from the first and the sign is kept.
  EXPECT_EQ(util::TimeDiff("09:00:00", "10:00:00"), -3600);
  EXPECT_EQ(util::TimeSum("10:00:00", "20:00:00"), 30 * 3600);
}

TEST_F(TimeTexts, CountrySeparatorOnlyWhenInUse) {
  lib_.country.time_separator = '.';
  const int32_t s = 3661;
  EXPECT_EQ(util::SecondsToTime(lib_, s), "01:01:01");
  lib_.country.in_use = true;
  EXPECT_EQ(util::SecondsToTime(lib_, s), "01.01.01");
}

}  // namespace
}  // namespace text_test
