/*
 * Checks the texts against a time with one-digit fields, so missing zero padding would show, then
 * the environment override and the range and repeatability of Random.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace platform {
namespace {

TEST(ClockTest, Texts) {
  FixedClock c(DateTime{1996, 3, 7, 9, 5, 2});
  EXPECT_EQ(c.timeText(), "09:05:02");
  EXPECT_EQ(c.shortTimeText(), "09:05");
  EXPECT_EQ(c.borderDateText(), "03-07-1996");
  EXPECT_EQ(c.dateText(), "07/03/1996");
  EXPECT_EQ(c.shortDateText(), "07/03/96");
  EXPECT_EQ(c.timer(), 9 * 3600 + 5 * 60 + 2);
}

TEST(ClockTest, SorventiNowFixesTheSystemClock) {
  ::setenv("SORVENTI_NOW", "2001-12-31T23:59:58", 1);
  // The variable is read only during construction, so it has to be set first.
  SystemClock fixed;
  EXPECT_EQ(fixed.dateText(), "31/12/2001");
  EXPECT_EQ(fixed.timeText(), "23:59:58");
  ::setenv("SORVENTI_NOW", "yesterday", 1);
  SystemClock real;  // a text that is no date leaves the real clock
  EXPECT_GT(real.now().year, 2000);
  ::unsetenv("SORVENTI_NOW");
}

TEST(RandomTest, SeededSequenceInRange) {
  Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    double x = a.next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ASSERT_EQ(x, b.next());
    int k = a.upTo(6);
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 6);
    // b must draw here too, or it falls one number behind a and the next comparison fails.
    b.upTo(6);
  }
  EXPECT_EQ(a.upTo(0), 1);
}

}  // namespace
}  // namespace platform
