/*
 * Checks the number formatting and parsing, rounding, code page and string helpers against fixed
 * expected results. The number tests walk tables of cases and print the failing input, while the
 * code page test converts in both directions. The tests share no state, so their order does not
 * matter.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Covers the limit of seven significant digits: 1234.5678 is cut to 1234.568, 1234567 still fits,
// and 12345678 needs an exponent. Negative zero must read as a plain " 0".
TEST(TextTest, NumText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0"},
      {5, " 5"},
      {-3, "-3"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {1.5, " 1.5"},
      {12, " 12"},
      {-12, "-12"},
      {1234567, " 1234567"},
      {1.0 / 3, " .3333333"},
      {2.0 / 3, " .6666667"},
      {1234.5678, " 1234.568"},
      {0.1 + 0.2, " .3"},
      {-0.0, " 0"},
      {12345678, " 1.234568E+07"},
      {-1e-8, "-1E-08"},
  };
  for (const Case& c : cases) EXPECT_EQ(numText(c.value), c.text) << c.value;
}

TEST(TextTest, ValOf) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"RIT", 0},   {"  12ab", 12}, {"", 0},       {"   ", 0},
      {"-7", -7},   {"+3", 3},      {" 1.5", 1.5}, {"1.2.3", 1.2},
      {"0012", 12}, {"- 5", 0},     {".5", 0.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(valOf(c.text), c.value) << c.text;
  // The explicit length keeps the three NULs; passed as a plain C string they would arrive as an
  // empty text.
  EXPECT_EQ(valOf(std::string("\0\0\0", 3)), 0);
  EXPECT_EQ(intOf("  42.9"), 42);
}

TEST(TextTest, RoundHalfEven) {
  struct Case {
    double value;
    int rounded;
  } cases[] = {
      {30.5, 30}, {31.5, 32}, {2.5, 2},   {3.5, 4}, {0.5, 0},
      {1.4, 1},   {1.6, 2},   {-2.5, -2}, {36, 36},
  };
  for (const Case& c : cases)
    EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(TextTest, Cp437RoundTrips) {
  const std::string accents = cp437("èéìùàò£°");
  EXPECT_EQ(accents, "\x8A\x82\x8D\x97\x85\x95\x9C\xF8");
  EXPECT_EQ(toUtf8(accents), "èéìùàò£°");

  const std::string boxes = "╔═╗║╚╝┌─┐│└┘╠╣╦╩╬░▒▓█";
  const std::string bytes = cp437(boxes);
  EXPECT_EQ(bytes,
            "\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC0\xD9\xCC\xB9"
            "\xCB\xCA\xCE\xB0\xB1\xB2\xDB");
  EXPECT_EQ(toUtf8(bytes), boxes);

  // Every byte survives the way to the screen and back.
  for (int b = 32; b < 256; ++b) {
    // Byte 0 shows as the same blank as 32 and could not come back as itself, so the loop begins
    // at 32.
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(cp437(toUtf8(one)), one) << b;
  }
  EXPECT_EQ(cp437("€"), "?");
  EXPECT_EQ(cp437FromUnicode(U'€'), -1);
  EXPECT_EQ(cp437FromUnicode(U'\r'), 13);
  EXPECT_EQ(unicodeFromCp437(0), U' ');
}

TEST(TextTest, StringHelpers) {
  EXPECT_EQ(leftStr("ABCDE", 2), "AB");
  EXPECT_EQ(leftStr("AB", 5), "AB");
  EXPECT_EQ(rightStr("ABCDE", 2), "DE");
  EXPECT_EQ(rightStr("AB", 5), "AB");
  EXPECT_EQ(midStr("ABCDE", 2, 3), "BCD");
  EXPECT_EQ(midStr("ABCDE", 4), "DE");
  EXPECT_EQ(midStr("ABCDE", 9), "");
  EXPECT_EQ(padRight("AB", 4), "AB  ");
  EXPECT_EQ(padRight("ABCDE", 3), "ABC");
  EXPECT_EQ(padLeft("7", 3), "  7");
  // A text that is too long loses its front, so a number keeps its last digits.
  EXPECT_EQ(padLeft("12345", 3), "345");
  EXPECT_EQ(padLeft("5", 3, '0'), "005");
  // The length of 5 carries the NUL and the blank after it into the string.
  EXPECT_EQ(trimRight(std::string("AB \0 ", 5)), "AB");
  EXPECT_EQ(trim("  A B  "), "A B");
  EXPECT_EQ(intField(9, 3), "  9");
  EXPECT_EQ(upper("abc\x8A"), "ABC\x8A");
  EXPECT_EQ(spaces(-1), "");
  EXPECT_EQ(repeatChar('*', 3), "***");
}

}  // namespace
}  // namespace platform
