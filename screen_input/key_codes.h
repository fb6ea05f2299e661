// The key codes and key tests the screen routines share (internal to the
// screen library).
#ifndef SORVENTI_SCREEN_INPUT_KEY_CODES_H_
#define SORVENTI_SCREEN_INPUT_KEY_CODES_H_

#include <string>
#include <string_view>

namespace screen_input {

inline constexpr char kEnterKey = 13;
inline constexpr char kEscKey = 27;
inline constexpr char kBackspaceKey = 8;

// An extended key: the zero character followed by the scan code.
inline bool isExtended(const std::string& key) {
  return key.size() >= 2 && key[0] == '\0';
}

// A plain key that is one of `letters`.
inline bool plainKeyIn(const std::string& key, std::string_view letters) {
  return key.size() == 1 && letters.find(key[0]) != std::string_view::npos;
}

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_KEY_CODES_H_
