// The common constants of the screens and lists: the rules and blank runs
// the old programs kept ready, and the key sets of the field editor's key
// classes. Every text is code page 437.
#ifndef SORVENTI_SCREEN_INPUT_COMMON_TEXT_H_
#define SORVENTI_SCREEN_INPUT_COMMON_TEXT_H_

#include <string>

namespace screen_input {

inline const std::string kRule80(80, '=');
inline const std::string kRule79(79, '=');
inline const std::string kRule50(50, '=');
inline const std::string kRule72(72, '=');
inline const std::string kDashRule80(80, '-');
inline const std::string kStarRule80(80, '*');

// Key sets.
inline const std::string kDigitKeys = "1234567890";
inline const std::string kNumericKeys = "0123456789+-.";
inline const std::string kCapitalKeys =
    "QWERTYUIOPASDFGHJKLZXCVBNM ";  // + blank
inline const std::string kLowerKeys = "qwertyuiopasdfghjklzxcvbnm";
// 27 signs, with the pound (9C) and the degree (F8) signs.
inline const std::string kSignKeys = "!\x9c&/()=?'^[]+-.:,;<>\\|\xf8*{}`";
inline const std::string kAccentedKeys = "\x8a\x82\x8d\x97\x85\x95";  // èéìùàò
inline const std::string kAccentSignKeys = "!&?'`-.,/*";
// Enter, Esc, Right, Left, Down, Up, Home, End, Backspace: the arrows, Home
// and End by their scan codes.
inline const std::string kControlKeys = "\r\x1bMKPHGO\b";

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_COMMON_TEXT_H_
