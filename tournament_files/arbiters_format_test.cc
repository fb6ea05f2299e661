/*
 * Checks parsing and writing together: each text is parsed, then written back as a full line.
 */
#include "tournament_files/arbiters_format.h"

#include <gtest/gtest.h>

#include <string>

namespace tournament_files {
namespace {

// Short lines come back with all six commas; in the last case "H" and the second line are dropped.
TEST(ArbitersLineTest, ReadsMissingItemsAsEmpty) {
  struct Case {
    std::string file;
    std::string line;  // what writing it back gives
  } cases[] = {
      {"ROMA,12,BIANCHI,A1,A2,A3,A4\r\n", "ROMA,12,BIANCHI,A1,A2,A3,A4\r\n"},
      {"ROMA,12\r\n", "ROMA,12,,,,,\r\n"},
      {"ROMA", "ROMA,,,,,,\r\n"},
      {"", ",,,,,,\r\n"},
      {"A,B,C,D,E,F,G,H\r\nALTRO\r\n", "A,B,C,D,E,F,G\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arbitersLine(parseArbiters(c.file)), c.line) << c.file;
  }
}

}  // namespace
}  // namespace tournament_files
