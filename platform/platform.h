// What a program receives in place of the PC: one Platform.
//
// The program code never touches the operating system directly; it goes
// through these parts. programMain() builds the real ones for a binary.
#ifndef SORVENTI_PLATFORM_PLATFORM_H_
#define SORVENTI_PLATFORM_PLATFORM_H_

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/programs.h"
#include "platform/text.h"

namespace platform {

struct Platform {
  Console& console;
  Printer& printer;
  WorkDir& files;
  Programs& programs;
  Clock& clock;
  Random& random;
  // Upper-case name of the running program, for the failure line.
  std::string programName;

  // Runs a child program: the terminal is handed over and taken back (the
  // screen drawn again) around it.
  int runChild(std::string_view name);
  [[noreturn]] void replaceWith(std::string_view name) {
    programs.replaceWith(name);
  }
};

// The main() of every binary: a real console on the terminal (refusing a
// terminal smaller than 80x25), the printer of defaultPrinterPath(), the
// current directory as working directory, the data directory beside the
// executable (../share/sorventi, or SORVENTI_DATA), the system clock, random
// seeded from the timer. Runs `entry`; turns ProgramReplaced into replacing
// the process by the named executable and RuntimeFailure into its one line.
int programMain(std::string_view program_name, int argc, char** argv,
                const ProgramEntry& entry);

}  // namespace platform

#endif  // SORVENTI_PLATFORM_PLATFORM_H_
