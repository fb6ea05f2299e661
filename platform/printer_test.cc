/*
 * Prints to a real file in a temporary directory and compares the stored bytes exactly, control
 * codes included. It then prints to two paths that fail.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/failure.h"
#include "platform/testing/test_world.h"

namespace platform {
namespace {

TEST(PrinterTest, FilePrinterAppendsAndNamesItsFile) {
  testing::TestWorld w;
  ::unsetenv("SORVENTI_PRINTER");
  // The variable was cleared above, so a value from the developer's own shell cannot change this
  // answer.
  EXPECT_EQ(defaultPrinterPath(w.dir), w.dir / "LPT1.PRN");
  FilePrinter p(defaultPrinterPath(w.dir));
  p.printLine(
      "\x0e"
      "CLASSIFICA"
      "\x14");
  p.write(
      "\x1b"
      "E");
  // The bytes of the second write follow the first line's CR LF, because each write reopens the
  // file in append mode.
  EXPECT_EQ(w.fileBytes("LPT1.PRN"),
            "\x0e"
            "CLASSIFICA"
            "\x14\r\n\x1b"
            "E");
  ::setenv("SORVENTI_PRINTER", "/dev/null", 1);
  EXPECT_EQ(defaultPrinterPath(w.dir), "/dev/null");
  ::unsetenv("SORVENTI_PRINTER");

  // A printer that cannot be opened, and one that takes nothing.
  for (std::filesystem::path broken : {w.dir / "no-such-dir" / "LPT1.PRN",
                                       std::filesystem::path("/dev/full")}) {
    try {
      FilePrinter(broken).printLine("x");
      ADD_FAILURE() << "printed to " << broken;
    } catch (const RuntimeFailure& f) {
      EXPECT_EQ(f.text, kPaperOut);
    }
  }
}

}  // namespace
}  // namespace platform
