// Small helpers for cutting and filling fixed-width record fields, shared by
// the layout files of this folder.
#ifndef SORVENTI_TOURNAMENT_FILES_RECORD_TEXT_H_
#define SORVENTI_TOURNAMENT_FILES_RECORD_TEXT_H_

#include <string>
#include <string_view>

namespace tournament_files {

inline constexpr std::string_view kLineEnd = "\r\n";

// `width` characters of `record` from 0-based `offset`; positions past the
// end of a short record read as NULs, as an unwritten record does.
inline std::string fieldAt(std::string_view record, int offset, int width) {
  std::string out(static_cast<size_t>(width), '\0');
  for (int i = 0; i < width; ++i) {
    size_t p = static_cast<size_t>(offset + i);
    if (p < record.size()) out[static_cast<size_t>(i)] = record[p];
  }
  return out;
}

// A number right-justified in its field: blanks, then at least one digit
// and nothing else.
inline bool isRightJustifiedNumber(std::string_view field) {
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  for (char c : field.substr(first))
    if (c < '0' || c > '9') return false;
  return true;
}

// The character at `offset` as a one-character text (NUL past the end).
inline std::string charAt(std::string_view record, int offset) {
  return fieldAt(record, offset, 1);
}

// `text` cut or blank-filled to `width`, left-justified.
inline std::string fitted(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<size_t>(width)));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

// `record` made exactly `length` long (cut, or filled with blanks), with
// `field` written at `offset`.
inline void putField(std::string& record, int offset, std::string_view field) {
  for (size_t i = 0; i < field.size(); ++i) {
    size_t p = static_cast<size_t>(offset) + i;
    if (p < record.size()) record[p] = field[i];
  }
}

// `old` as a whole record of `length`: cut, or filled with blanks; its last
// two characters CR LF.
inline std::string wholeRecord(std::string_view old, int length) {
  std::string out = fitted(old, length);
  putField(out, length - 2, kLineEnd);
  return out;
}

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_RECORD_TEXT_H_
