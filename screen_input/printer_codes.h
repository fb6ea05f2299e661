// The printer's control codes, named once for every program that prints:
// the wide, condensed, bold and double-strike switches of the dot-matrix
// printers the lists were laid out for, and the line end. They are bytes
// sent to platform::Printer unchanged, put around the texts they set off.
#ifndef SORVENTI_SCREEN_INPUT_PRINTER_CODES_H_
#define SORVENTI_SCREEN_INPUT_PRINTER_CODES_H_

#include <string>
#include <string_view>

namespace screen_input {

inline const std::string kPrinterWideOn = "\x0e";               // character 14
inline const std::string kPrinterWideOff = "\x14";              // character 20
inline const std::string kPrinterCondensedOn = "\x0f";          // character 15
inline const std::string kPrinterCondensedOff = "\x12";         // character 18
inline const std::string kPrinterBoldOn{'\x1b', 'E'};           // Esc E
inline const std::string kPrinterBoldOff{'\x1b', 'F'};          // Esc F
inline const std::string kPrinterDoubleStrikeOn{'\x1b', 'G'};   // Esc G
inline const std::string kPrinterDoubleStrikeOff{'\x1b', 'H'};  // Esc H
inline const std::string kPrinterLineEnd = "\r\n";

// A printed line: `text` and the line end.
inline std::string printerLine(std::string_view text) {
  return std::string(text) + kPrinterLineEnd;
}
// The last digit of `v` (a round's number in a printed heading).
inline std::string lastDigit(int v) {
  return std::string(1, std::to_string(v).back());
}

}  // namespace screen_input

#endif  // SORVENTI_SCREEN_INPUT_PRINTER_CODES_H_
