/*
 * Converts text between UTF-8 and code page 437, turns numbers into text and back, and cuts, pads
 * and trims strings. Going to code page 437, each character is decoded to a code point and looked
 * up in a reverse table; going back, the byte indexes the forward table directly. The string
 * helpers work on bytes, so a width equals a number of characters only for text already in a
 * single-byte code page. Out-of-range counts and positions give shorter or empty strings, not
 * errors.
 */
#include "platform/text.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace platform {
namespace {

// The screen forms of code page 437, byte by byte.
constexpr char32_t kCp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8,
    0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4,
    0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192,
    0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C,
    0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035,
    0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E,
    0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050,
    0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059,
    0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062,
    0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5,
    0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF,
    0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED,
    0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC,
    0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D,
    0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C,
    0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1,
    0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265,
    0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Built on first use and shared afterwards. Bytes below 128 map to themselves, so control codes
// such as ESC survive conversion; the screen symbols that the forward table shows for bytes 1 to
// 31 have no entry here.
const std::unordered_map<char32_t, int>& reverseTable() {
  static const std::unordered_map<char32_t, int> table = [] {
    std::unordered_map<char32_t, int> t;
    for (int b = 255; b >= 128; --b) t[kCp437[b]] = b;
    for (int b = 0; b < 128; ++b) t[static_cast<char32_t>(b)] = b;
    return t;
  }();
  return table;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Bad bytes decode as
// themselves so nothing is lost silently.
char32_t decodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  // Takes ASCII, stray continuation bytes and sequences cut off by the end of the text one byte at
  // a time, which also keeps the loop below inside the string.
  if (c < 0x80 || extra == 0 || i + extra >= s.size()) {
    ++i;
    return c;
  }
  // Keeps the payload bits of the lead byte. For E2 94 82, `extra` is 2 and the mask 0x0F, leaving
  // 2; the next two bytes bring it to 0x94 and then 0x2502.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += extra + 1;
  return cp;
}

// Picks the shortest form for the code point: U+00E8 becomes C3 A8.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// Gives -1 when the code page has no byte for the character, since 0 is a valid answer.
int cp437FromUnicode(char32_t cp) {
  const auto& t = reverseTable();
  auto it = t.find(cp);
  return it == t.end() ? -1 : it->second;
}

char32_t unicodeFromCp437(unsigned char byte) { return kCp437[byte]; }

std::string cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = decodeUtf8(utf8, i);
    int b = cp437FromUnicode(cp);
    // One byte comes out for each decoded character, so columns stay aligned even where '?' stands
    // in.
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    // Control bytes become their screen symbols: 14 turns into U+266B, and NUL into a space. CR
    // and LF are therefore drawn as symbols and do not break the line.
    if (c < 0x80 && c >= 0x20)
      out += static_cast<char>(c);
    else
      appendUtf8(out, kCp437[c]);
  }
  return out;
}

// The first character is the sign position, a space or a minus: 5 gives " 5" and -0.25 gives
// "-.25".
std::string numText(double value) {
  if (value == 0) return " 0";
  char buf[64];
  double mag = std::fabs(value);
  std::string digits;
  // Whole numbers below ten million print in full; 10000000 itself falls to the other branch and
  // becomes "1E+07".
  if (mag == std::floor(mag) && mag < 1e7) {
    std::snprintf(buf, sizeof buf, "%.0f", mag);
    digits = buf;
  } else {
    // Seven significant digits, trailing zeros dropped.
    std::snprintf(buf, sizeof buf, "%.7g", mag);
    digits = buf;
    if (digits.find('e') == std::string::npos &&
        digits.find('.') != std::string::npos) {
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      if (!digits.empty() && digits.back() == '.') digits.pop_back();
    }
    // Drops the zero before the point, so 0.5 shows as ".5".
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
      digits.erase(0, 1);
    // Beyond seven digits the programs always showed the exponent form with
    // a capital E ("1.234568E+07").
    for (char& c : digits)
      if (c == 'e') c = 'E';
  }
  return (value < 0 ? "-" : " ") + digits;
}

// Reads as much of a number as it can and ignores the rest: "12,5" gives 12, "-3.5x" gives -3.5,
// and text without a leading number gives 0. Exponents are not read, so "1E+07" gives 1.
double valOf(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\0')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  double value = 0;
  bool point = false;
  double scale = 0.1;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      if (point) {
        // `scale` is the weight of the next decimal: "3.25" adds 2 times 0.1, then 5 times 0.01.
        value += (c - '0') * scale;
        scale /= 10;
      } else {
        value = value * 10 + (c - '0');
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

// The cast drops the fraction towards zero, so "-3.9" gives -3. The value must fit an int.
int intOf(std::string_view text) { return static_cast<int>(valOf(text)); }

// 2.5 gives 2 and 3.5 gives 4. The result depends on the thread's floating-point rounding mode
// staying at its default.
int roundHalfEven(double value) {
  return static_cast<int>(std::nearbyint(value));  // default mode: to even
}

std::string leftStr(std::string_view s, int n) {
  if (n <= 0) return "";
  return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string rightStr(std::string_view s, int n) {
  if (n <= 0) return "";
  if (static_cast<size_t>(n) >= s.size()) return std::string(s);
  return std::string(s.substr(s.size() - n));
}

// Positions count from 1: ("BORVENTA", 4, 3) gives "VEN". A start below 1 is moved to 1 without
// shortening `n`, and a negative `n` takes everything to the end.
std::string midStr(std::string_view s, int start, int n) {
  if (start < 1) start = 1;
  if (static_cast<size_t>(start) > s.size()) return "";
  std::string_view rest = s.substr(start - 1);
  if (n < 0) return std::string(rest);
  return std::string(rest.substr(0, static_cast<size_t>(n)));
}

std::string spaces(int n) { return std::string(n > 0 ? n : 0, ' '); }

std::string repeatChar(char c, int n) { return std::string(n > 0 ? n : 0, c); }

// The result has exactly `n` characters: longer text loses its right end, and a negative `n`
// counts as 0.
std::string padRight(std::string_view s, int n, char fill) {
  std::string out(s.substr(0, static_cast<size_t>(n > 0 ? n : 0)));
  out.resize(n > 0 ? n : 0, fill);
  return out;
}

std::string padLeft(std::string_view s, int n, char fill) {
  if (n <= 0) return "";
  // Text that is too long keeps its right end, the opposite of padRight().
  if (s.size() >= static_cast<size_t>(n)) return rightStr(s, n);
  return std::string(n - s.size(), fill) + std::string(s);
}

// NULs go as well as spaces, so a record field that was never written trims to an empty string.
std::string trimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\0')) --e;
  return std::string(s.substr(0, e));
}

// Removes spaces only; a leading NUL stops it.
std::string trimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string trim(std::string_view s) { return trimLeft(trimRight(s)); }

// A number wider than the field loses its leading digits: 12345 in 3 columns gives "345".
std::string intField(long value, int n) {
  return padLeft(std::to_string(value), n);
}

// Changes only ASCII letters, whatever the locale; accented code page bytes stay as they are.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace platform
