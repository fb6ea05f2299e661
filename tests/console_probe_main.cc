// A small program that shows what the platform layer does on a real
// terminal: a frame, accented letters, coloured text, the fixed clock, and
// the code of every key it receives. The end-to-end tests drive it in tmux.
//
// Keys: "q" ends, "c" runs a second copy of itself as a child, "r" replaces
// it with a second copy, "m" replaces it with a program that is not there,
// "p" prints a line, "f" raises a full disk.
#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace {

int depth() {
  const char* d = std::getenv("PROBE_DEPTH");
  return d == nullptr ? 1 : std::atoi(d);
}

std::string codes(const std::string& key) {
  std::string out;
  for (unsigned char c : key) {
    if (!out.empty()) out += ' ';
    out += std::to_string(c);
  }
  return out;
}

int probe(platform::Platform& p) {
  using platform::cp437;
  platform::Console& c = p.console;
  c.color(7, 0);
  c.cls();
  c.locate(1, 1);
  c.print(cp437("╔══════════╗"));
  c.locate(2, 1);
  c.print(cp437("║ èéìùàò£° ║"));
  c.locate(3, 1);
  c.print(cp437("╚══════════╝"));
  c.locate(4, 1);
  c.color(12, 1);
  c.print("ROSSO SU BLU");
  c.color(30, 9);
  c.print(" GIALLO");
  c.color(7, 0);
  c.locate(5, 1);
  c.print("LIVELLO " + std::to_string(depth()));
  c.locate(6, 1);
  c.print("DATA " + p.clock.dateText() + " " + p.clock.timeText());
  c.locate(25, 79);
  c.print("YZ");  // the last cell of the screen: nothing may scroll
  c.locate(8, 1);
  c.print("PRONTO");
  c.setCursorVisible(true);
  for (int n = 1;; ++n) {
    std::string key = c.waitKey();
    c.locate(10, 1);
    c.print(platform::padRight(
        "TASTO " + std::to_string(n) + ": " + codes(key) + ".", 40));
    if (key == "q") return 0;
    if (key == "p") p.printer.printLine(cp437("STAMPA città"));
    if (key == "f") platform::fail(platform::kDiskFull);
    if (key == "m") p.replaceWith("mancante");
    if (key == "c" || key == "r") {
      ::setenv("PROBE_DEPTH", std::to_string(depth() + 1).c_str(), 1);
      if (key == "r") p.replaceWith("console_probe");
      int status = p.runChild("console_probe");
      ::setenv("PROBE_DEPTH", std::to_string(depth() - 1).c_str(), 1);
      c.locate(11, 1);
      c.print("FIGLIO FINITO " + std::to_string(status));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return platform::programMain("probe", argc, argv, probe);
}
