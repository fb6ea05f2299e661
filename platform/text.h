// Text and numbers as the programs always handled them.
//
// Inside the programs every text is a byte string in code page 437, as on
// disk and on paper. Source literals are UTF-8 and pass once through cp437().
// Numbers become text only through numText() and text becomes a number only
// through valOf(); centring rounds halves to even through roundHalfEven().
#ifndef SORVENTI_PLATFORM_TEXT_H_
#define SORVENTI_PLATFORM_TEXT_H_

#include <string>
#include <string_view>

namespace platform {

// UTF-8 literal -> code page 437 bytes. A character with no code page 437
// form becomes "?" (literals in the source never contain one).
std::string cp437(std::string_view utf8);

// Code page 437 bytes -> UTF-8, for showing on a terminal or in test output.
std::string toUtf8(std::string_view cp437_bytes);

// The code page 437 byte of a Unicode code point, or -1 when it has none.
// Control characters below 32 map to themselves.
int cp437FromUnicode(char32_t code_point);

// The Unicode code point of a code page 437 byte, as shown on screen (the
// graphic forms: 1 is a smiling face, 0 and 32 a blank).
char32_t unicodeFromCp437(unsigned char byte);

// A number's text as the programs always showed it: a blank before a value
// that is not negative, a minus before a negative one, at most 7 significant
// digits, no leading zero before the point (" 5", "-12", " .5", " 1.5").
std::string numText(double value);

// The leading number of a field's text: leading blanks are skipped, then an
// optional sign, digits and one point; anything else ends it. Blanks, "RIT",
// NULs and an empty text read as 0.
double valOf(std::string_view text);

// valOf() truncated to a whole number.
int intOf(std::string_view text);

// Rounds to the nearest whole number, halves to the even one (2.5 -> 2).
int roundHalfEven(double value);

// Small string helpers in the programs' own terms.
std::string leftStr(std::string_view s, int n);   // first n characters
std::string rightStr(std::string_view s, int n);  // last n characters
std::string midStr(std::string_view s, int start, int n = -1);  // 1-based
std::string spaces(int n);
std::string repeatChar(char c, int n);
// Left-justifies s into exactly n characters (cut or filled with blanks).
std::string padRight(std::string_view s, int n, char fill = ' ');
// Right-justifies s into exactly n characters (the last n of blanks + s).
std::string padLeft(std::string_view s, int n, char fill = ' ');
std::string trimRight(std::string_view s);  // trailing blanks (and NULs) off
std::string trimLeft(std::string_view s);   // leading blanks off
std::string trim(std::string_view s);
// A whole number right-justified into n columns ("  9" for 9 in 3).
std::string intField(long value, int n);
// Upper-cases the ASCII letters only.
std::string upper(std::string_view s);

}  // namespace platform

#endif  // SORVENTI_PLATFORM_TEXT_H_
