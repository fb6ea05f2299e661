// The orders and lists as the arbiter meets them: the pages of the screen
// list, the filters of the print items, the printed list byte for byte, the
// per-category count, the copies taken on the reorder answer, a printer
// that fails, and order files that are short or damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "archive/dudozodi.h"
#include "archive/testing/dudozodi_fixture.h"

namespace archive {
namespace {

class ArchiveListsTest : public DudozodiTest {
 protected:
  void workCopy(const std::vector<std::string>& records) {
    std::vector<std::string> all = records;
    all.push_back(endMarker());
    writeRecords("dmgioc.lav", all);
  }
  // The keys from the start to the print menu of an order, reorder answered
  // no.
  static std::string toOrder(int order) {
    return toOrdersMenu(false) + choose(order);
  }
};

// A line of the screen list: number, surname, name, club, card, rating,
// code, short code.
std::string listLine(int number, const std::string& record) {
  archive_files::ArchiveWorkFields f =
      archive_files::recordToWorkFields(record);
  return platform::intField(number, 4) + " " +
         platform::padRight(f.surname, 14) + platform::padRight(f.name, 14) +
         platform::padRight(f.club, 27) + platform::padRight(f.card, 5) +
         platform::padRight(f.rating, 5) + f.code + " " +
         platform::padRight(f.shortCode, 5);
}

TEST_F(ArchiveListsTest, FullListOnScreenRunsInPagesOfTwentyOne) {
  std::vector<std::string> m = members(45);
  workCopy(m);
  const std::string keys = toOrder(kByCard) + choose(kAllMembers) + onScreen();
  w.typeKeys(keys);
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trimRight(row(2)),
            " Num. COGNOME       NOME             PROVENIENZA - Circolo. Tes. "
            "ELO.  Ctg.");
  EXPECT_EQ(row(3).substr(0, 78), std::string(78, '='));
  EXPECT_EQ(row(4).substr(0, 77), listLine(1, m[0]));
  EXPECT_EQ(row(24).substr(0, 77), listLine(21, m[20]));
  EXPECT_EQ(w.console.cell(4, 1).fg, 11);
  EXPECT_EQ(w.console.cell(4, 6).fg, 14);

  w.typeKeys(keys + anyKey());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(4).substr(0, 77), listLine(22, m[21]));
  EXPECT_EQ(row(24).substr(0, 77), listLine(42, m[41]));

  // The last page: three members, no end marker, then a line ended by Enter.
  w.typeKeys(keys + anyKey() + anyKey());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(6).substr(0, 77), listLine(45, m[44]));
  EXPECT_EQ(platform::trim(row(7)), "");
  w.typeKeys(keys + anyKey() + anyKey() + "\r" + leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
}

TEST_F(ArchiveListsTest, EscAtTheEndOfAPageStopsTheListAtOnce) {
  workCopy(members(30));
  w.typeKeys(toOrder(kByCard) + choose(kAllMembers) + onScreen() + "\x1b");
  EXPECT_FALSE(runUntilKeysEnd());
  // Straight back to the print menu, no wait for Enter.
  EXPECT_EQ(row(5).substr(42, 22), "   STAMPE TESSERATI   ");
  EXPECT_EQ(row(9).substr(5, 29), " 1 - STAMPA TUTTI I TESSERATI");
}

TEST_F(ArchiveListsTest, CategoryItemsAndTheFullListFilterTheMembers) {
  std::vector<std::string> m = {
      memberRecord("PRIMO", "A", "C", 1, 1500, 2),
      memberRecord("XXXXSECONDO", "B", "C", 2, 1400, 2),
      memberRecord("TERZO", "C", "C", 3, 1300, 4),
      memberRecord("QUARTO", "D", "C", 4, 1200, 2),
  };
  workCopy(m);
  // Item 3: category code "2" only, the XXXX member among them.
  w.typeKeys(toOrder(kByCard) + choose(3) + onScreen());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(4).substr(0, 77), listLine(1, m[0]));
  EXPECT_EQ(row(5).substr(0, 77), listLine(2, m[1]));
  EXPECT_EQ(row(6).substr(0, 77), listLine(3, m[3]));
  EXPECT_EQ(platform::trim(row(7)), "");

  // Item 1: every member but the XXXX one (and the end marker).
  w.typeKeys(toOrder(kByCard) + choose(kAllMembers) + onScreen());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(4).substr(0, 77), listLine(1, m[0]));
  EXPECT_EQ(row(5).substr(0, 77), listLine(2, m[2]));
  EXPECT_EQ(row(6).substr(0, 77), listLine(3, m[3]));
  EXPECT_EQ(platform::trim(row(7)), "");
}

TEST_F(ArchiveListsTest, PrintedListByteForByte) {
  std::vector<std::string> m = {
      memberRecord("ROSSI", "MARIO", "DAMA CLUB", 12, 1500, 3),
      memberRecord("BIANCHI", "LUCA", "C.D. NORD", 7, 980, 3),
      memberRecord("VERDI", "ANNA", "C.D. SUD", 30, 1200, 5),
  };
  workCopy(m);
  w.typeKeys(toOrder(kByCard) + choose(4) + onPaper() + leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  const std::string boldOn =
                        "\x1b"
                        "E",
                    boldOff =
                        "\x1b"
                        "F";
  const std::string expected =
      boldOn +
      "\x0e"
      "           ELENCO GIOCATORI Q.T.V." +
      boldOff +
      "\x14"
      "\r\n" +
      boldOn + "                 P E R  T E S S E R A " + " " +
      "  T E R Z A    N A Z I O N A L E" + boldOff + "\r\n" + boldOn +
      " Num. COGNOME       NOME             PROVENIENZA - Circolo. Tes. ELO.  "
      "Ctg." +
      boldOff + "\r\n" + std::string(78, '=') + "\r\n" +
      "     1 ROSSI         MARIO         DAMA CLUB                    12 "
      "1500 3 NAZI \r\n"
      "     2 BIANCHI       LUCA          C.D. NORD                     7  "
      "980 3 NAZI \r\n";
  EXPECT_EQ(w.printer.bytes(), expected);
}

TEST_F(ArchiveListsTest, CategoryOrderCountsTheMembersBeforeItsPrintMenu) {
  std::vector<std::string> m = members(8);  // categories 1-6, then 1 and 2
  m.push_back(memberRecord("XXXXTOLTO", "X", "C", 99, 1000, 1));
  workCopy(m);
  std::vector<std::string> byCategory = m;  // the category file, no marker
  writeRecords("dmctgn.lav", byCategory);
  // The count waits for a key once it reaches the member count.
  w.typeKeys(toOrder(kByCategory));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(22).substr(15, 48),
            "LEGGO IL TOTALE DEI GIOCATORI PER OGNI CATEGORIA");
  EXPECT_EQ(row(7).substr(24, 27), "AL TERMINE PREMERE UN TASTO");
  // Eight counted: the XXXX member is left out of the count.
  EXPECT_EQ(row(10).substr(73, 6), "     2");
  EXPECT_EQ(row(11).substr(73, 6), "     2");
  EXPECT_EQ(row(12).substr(73, 6), "     1");
  EXPECT_EQ(row(15).substr(73, 6), "     1");
  EXPECT_EQ(row(17).substr(73, 6), "     8");
  EXPECT_EQ(row(17).substr(55, 16), "TOTALE GIOCATORI");

  // After the key the print menu; the totals then show in the member form.
  w.typeKeys(toOrder(kByCategory) + anyKey() + leaveMenus(2) +
             choose(kNewMembers));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(17).substr(73, 6), "     8");
  EXPECT_EQ(row(10).substr(55, 13), "[1] = MAESTRI");

  // The counts last for the program's run: a rebuild that starts the
  // program again keeps them.
  w.typeKeys(toOrder(kByCategory) + anyKey() + leaveMenus(2) +
             choose(kRebuildArchive) + confirmRebuild(false) +
             toMenu(kNewMembers));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(8).substr(47, 30),
            platform::cp437("IMMETTERE IL GIOCATORE N°   10"));
  EXPECT_EQ(row(10).substr(73, 6), "     2");
  EXPECT_EQ(row(17).substr(73, 6), "     8");
}

// A printer that runs `hook` at its first line: the test's way to change a
// file between two choices of one run.
class HookPrinter : public platform::StringPrinter {
 public:
  explicit HookPrinter(std::function<void()> hook) : hook_(std::move(hook)) {}
  void write(std::string_view bytes) override {
    if (hook_) std::exchange(hook_, nullptr)();
    StringPrinter::write(bytes);
  }

 private:
  std::function<void()> hook_;
};

TEST_F(ArchiveListsTest, ReorderCopiesTheCardSourceOnlyTheFirstTimeInARun) {
  workCopy(members(2));
  writeRecords("dmtess.db", members(3));
  writeRecords("dmgioc.naz", members(3));
  const std::string mark = members(1)[0];
  HookPrinter printer([&] {
    EXPECT_EQ(w.fileBytes("dmtess.LAV"), w.fileBytes("dmtess.db"));
    w.writeFile("dmtess.LAV", mark);
  });
  platform::Platform p{w.console, printer,  w.files,   w.registry,
                       w.clock,   w.random, "DUDOZODI"};
  // Yes to the reorder question; order 5, a printed list, order 5 again.
  w.typeKeys(toOrdersMenu(true) + choose(5) + choose(1) + onPaper() +
             leaveMenus(1) + choose(5) + leaveMenus(3));
  EXPECT_EQ(runDudozodi(p), 0);
  EXPECT_EQ(w.fileBytes("dmtess.LAV"), mark);

  // A rebuild starts the program again within the same run: order 5 still
  // takes no second copy.
  writeRecords("dmtess.LAV", {});
  HookPrinter again([&] { w.writeFile("dmtess.LAV", mark); });
  platform::Platform p2{w.console, again,    w.files,   w.registry,
                        w.clock,   w.random, "DUDOZODI"};
  w.typeKeys(toOrdersMenu(true) + choose(5) + choose(1) + onPaper() +
             leaveMenus(2) + choose(kRebuildArchive) + yes() +
             toOrdersMenu(true) + choose(5) + leaveMenus(3));
  EXPECT_EQ(runDudozodi(p2), 0);
  EXPECT_EQ(w.fileBytes("dmtess.LAV"), mark);
}

TEST_F(ArchiveListsTest, ReorderTakesTheSurnameCopyEveryTimeAndNoLeavesIt) {
  workCopy(members(2));
  writeRecords("dmcono.db", members(2));
  const std::string mark = members(1)[0];
  writeRecords("dmcono.lav", {mark});
  w.typeKeys(toOrder(kAlphabetical) + leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_EQ(w.fileBytes("dmcono.lav"), mark);

  HookPrinter printer([&] { w.writeFile("dmcono.lav", mark); });
  platform::Platform p{w.console, printer,  w.files,   w.registry,
                       w.clock,   w.random, "DUDOZODI"};
  w.typeKeys(toOrdersMenu(true) + choose(2) + choose(1) + onPaper() +
             leaveMenus(1) + choose(2) + leaveMenus(3));
  EXPECT_EQ(runDudozodi(p), 0);
  EXPECT_EQ(w.fileBytes("dmcono.lav"), w.fileBytes("dmcono.db"));
}

// A printer that takes nothing.
class FailingPrinter : public platform::Printer {
 public:
  void write(std::string_view) override {
    ++writes;
    platform::fail(platform::kPaperOut);
  }
  int writes = 0;
};

TEST_F(ArchiveListsTest, AFailingPrinterIsPassedOverLineByLine) {
  workCopy(members(3));
  FailingPrinter printer;
  platform::Platform p{w.console, printer,  w.files,   w.registry,
                       w.clock,   w.random, "DUDOZODI"};
  w.typeKeys(toOrder(kByCard) + choose(kAllMembers) + onPaper() +
             leaveMenus(3));
  EXPECT_EQ(runDudozodi(p), 0);
  // Four heading lines and three members, each tried, no message.
  EXPECT_EQ(printer.writes, 7);
  EXPECT_EQ(row(11).substr(34, 14), "FINE PROGRAMMA");
}

TEST_F(ArchiveListsTest, AShortOrderFileListsOnlyTheRecordsItHolds) {
  workCopy(members(5));
  writeRecords("dmelon.lav", {members(2)[1]});
  w.typeKeys(toOrder(kByRating) + choose(kAllMembers) + onScreen());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(4).substr(0, 77), listLine(1, members(2)[1]));
  EXPECT_EQ(platform::trim(row(5)), "");
}

// The work copy's list stops at its end marker: records left after it (a
// start that could not write its marker, members written over) are no
// members.
TEST_F(ArchiveListsTest, TheWorkCopysListStopsAtItsEndMarker) {
  std::vector<std::string> all = members(3);
  all.push_back(endMarker());
  for (const std::string& r : members(6)) all.push_back(r);
  writeRecords("dmgioc.lav", all);
  w.typeKeys(toOrder(kByCard) + choose(kAllMembers) + onScreen());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(6).substr(0, 77), listLine(3, all[2]));
  EXPECT_EQ(platform::trim(row(7)), "");
  w.typeKeys(toOrder(kByCard) + choose(kAllMembers) + onPaper() +
             leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  const std::string paper = w.printer.bytes();
  EXPECT_EQ(std::count(paper.begin(), paper.end(), '\n'), 4 + 3);
}

// An order file holds its own members: every list and the count read it to
// its end, however few members the work copy has.
TEST_F(ArchiveListsTest, EveryListReadsItsOrderFileToItsEnd) {
  workCopy(members(10));
  std::vector<std::string> byRating = members(60);
  std::reverse(byRating.begin(), byRating.end());
  writeRecords("dmelon.lav", byRating);
  writeRecords("dmctgn.lav", members(60));
  w.typeKeys(toOrder(kByRating) + choose(kAllMembers) + onPaper() + choose(2) +
             onPaper() + leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  // The full list (sixty, the last one SOCIO1) and the ten members of
  // category 1, each under its four heading lines.
  const std::string paper = w.printer.bytes();
  EXPECT_NE(paper.find("    60 SOCIO1 "), std::string::npos);
  EXPECT_NE(paper.find("    10 SOCIO1 "), std::string::npos);
  EXPECT_EQ(std::count(paper.begin(), paper.end(), '\n'), 4 + 60 + 4 + 10);

  // The count of the category order: all sixty.
  w.typeKeys(toOrder(kByCategory));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(17).substr(73, 6), "    60");
  EXPECT_EQ(row(10).substr(73, 6), "    10");
}

// Line numbers, counts and totals past 9,999 keep all their digits: the
// field grows for that line and the rest of the line moves along.
TEST_F(ArchiveListsTest, TwelveThousandMembersKeepEveryDigit) {
  std::vector<std::string> m = members(12000);
  workCopy(m);
  writeRecords("dmctgn.lav", m);
  w.typeKeys(toOrder(kByCard) + choose(kAllMembers) + onPaper() +
             leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  const std::string paper = w.printer.bytes();
  const std::string line9999 = "  " + listLine(9999, m[9998]) + "\r\n";
  archive_files::ArchiveWorkFields f =
      archive_files::recordToWorkFields(m[9999]);
  const std::string line10000 =
      "  10000 " + platform::padRight(f.surname, 14) +
      platform::padRight(f.name, 14) + platform::padRight(f.club, 27) +
      platform::padRight(f.card, 5) + platform::padRight(f.rating, 5) + f.code +
      " " + platform::padRight(f.shortCode, 5) + "\r\n";
  EXPECT_NE(paper.find(line9999), std::string::npos);
  EXPECT_NE(paper.find(line10000), std::string::npos);
  EXPECT_NE(paper.find("  12000 SOCIO12000 "), std::string::npos);
  EXPECT_EQ(paper.find(" 0000 SOCIO"), std::string::npos);

  // The count of the category order, and the totals in the member form.
  w.typeKeys(toOrder(kByCategory));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(17).substr(55, 24), "TOTALE GIOCATORI   12000");
  EXPECT_EQ(row(10).substr(73, 6), "  2000");
  w.typeKeys(toOrder(kByCategory) + anyKey() + leaveMenus(2) +
             choose(kNewMembers));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(row(17).substr(73, 6), " 12000");
  EXPECT_EQ(row(8).substr(47, 30),
            platform::cp437("IMMETTERE IL GIOCATORE N°12001"));
}

TEST_F(ArchiveListsTest, AMissingOrderFileListsNothingAndIsNotCreated) {
  workCopy(members(2));
  w.typeKeys(toOrder(kCardArchive) + choose(kAllMembers) + onScreen());
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::trim(row(4)), "");
  w.typeKeys(toOrder(kCardArchive) + choose(kAllMembers) + onScreen() + "\r" +
             leaveMenus(3));
  ASSERT_TRUE(runUntilKeysEnd());
  EXPECT_FALSE(w.fileExists("dmgioc.naz"));
}

// Every cut of the order file, and NULs over its records: the lists, the
// count and the printed list run to their end.
TEST_F(ArchiveListsTest, DamagedOrderFilesNeverStopTheLists) {
  std::vector<std::string> m = members(3);
  std::string whole;
  for (const std::string& r : m) whole += r;
  std::string nuls = whole;
  for (size_t i = 10; i < nuls.size(); i += 9) nuls[i] = '\0';
  std::vector<std::string> files;
  for (size_t cut = 0; cut <= whole.size(); cut += 5)
    files.push_back(whole.substr(0, cut));
  files.push_back(nuls);
  for (const std::string& bytes : files) {
    platform::testing::TestWorld world{"DUDOZODI"};
    world.registry.add("dudozodi", runDudozodi);
    world.writeFile("dmgioc.lav", whole + endMarker());
    world.writeFile("dmctgn.lav", bytes);
    // The count, then the full list on screen and on paper, then item 2.
    world.typeKeys(toOrder(kByCategory) + anyKey() + choose(kAllMembers) +
                   onScreen() + "\r" + choose(kAllMembers) + onPaper() +
                   choose(2) + onScreen() + "\r" + leaveMenus(3));
    EXPECT_EQ(world.run("dudozodi"), 0) << bytes.size();
    EXPECT_EQ(world.row(11).substr(34, 14), "FINE PROGRAMMA") << bytes.size();
  }
}

// Counts of five and six digits stay inside the frame: the label, then the
// count ending at column 79, the border at column 80 untouched.
TEST_F(ArchiveListsTest, AHundredThousandMembersCountInsideTheFrame) {
  std::vector<std::string> m = members(100000);
  workCopy(m);
  writeRecords("dmctgn.lav", m);
  w.typeKeys(toOrder(kByCategory));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(platform::toUtf8(row(17).substr(55)), "TOTALE GIOCATORI  100000║");
  EXPECT_EQ(platform::toUtf8(row(10).substr(55)), "[1] = MAESTRI      16667║");
  EXPECT_EQ(platform::toUtf8(row(14).substr(55)), "[5] = PROVINCIALI  16666║");
  EXPECT_EQ(row(18).substr(73, 6), platform::spaces(6));
}

}  // namespace
}  // namespace archive
