// Run-time failures that end a program as the system always did.
//
// A missing sequential file, a full disk, a file that may not be written, a
// printer that is not ready or a missing program ends the running program: the
// terminal is restored and one line gives the error's text and the program's
// name; what was written stays. Library code raises them with fail();
// programMain() turns them into the line.
#ifndef SORVENTI_PLATFORM_FAILURE_H_
#define SORVENTI_PLATFORM_FAILURE_H_

#include <string>
#include <string_view>

namespace platform {

// The texts of the failures the programs meet (code page 437 = ASCII here).
inline constexpr std::string_view kFileNotFound = "File non trovato";
inline constexpr std::string_view kDiskFull = "Disco pieno";
inline constexpr std::string_view kPaperOut = "Carta esaurita";
inline constexpr std::string_view kBadFileName = "Nome di file non valido";
inline constexpr std::string_view kDeviceError = "Errore di periferica";
// A file or directory that may not be written (read-only file, protected
// disk, refused permission).
inline constexpr std::string_view kAccessRefused =
    "Errore di accesso al percorso/file";

struct RuntimeFailure {
  std::string text;
};

[[noreturn]] void fail(std::string_view text);

// The one line a failure leaves on the terminal: text + " in " + program.
std::string failureLine(std::string_view text, std::string_view program);

}  // namespace platform

#endif  // SORVENTI_PLATFORM_FAILURE_H_
