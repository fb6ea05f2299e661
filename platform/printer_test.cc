#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include "platform/failure.h"
#include "platform/testing/test_world.h"

namespace platform {
namespace {

TEST(PrinterTest, FilePrinterAppendsAndNamesItsFile) {
  testing::TestWorld w{testing::kDisk};
  ::unsetenv("SORVENTI_PRINTER");
  EXPECT_EQ(defaultPrinterPath(w.dir), w.dir / "LPT1.PRN");
  FilePrinter p(defaultPrinterPath(w.dir));
  p.printLine(
      "\x0e"
      "CLASSIFICA"
      "\x14");
  p.write(
      "\x1b"
      "E");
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

// A printer file that takes only part of a write and then fails (a full
// disk) ends on the last whole line printed, never on half a line.
TEST(PrinterTest, AWriteStoppedPartWayLeavesWholeLines) {
  testing::TestWorld w{testing::kDisk};
  FilePrinter p(w.dir / "LPT1.PRN");
  p.printLine("PRIMA RIGA");
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit room = old;
  room.rlim_cur = 12 + 30;  // the first line, and part of what follows
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &room), 0);
  std::string failure;
  try {
    p.write("SECONDA RIGA\r\nTERZA RIGA, CHE NON ENTRA TUTTA\r\n");
  } catch (const RuntimeFailure& f) {
    failure = f.text;
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(failure, kPaperOut);
  EXPECT_EQ(w.fileBytes("LPT1.PRN"), "PRIMA RIGA\r\nSECONDA RIGA\r\n");
}

}  // namespace
}  // namespace platform
