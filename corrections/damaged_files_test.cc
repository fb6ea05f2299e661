// The corrections program over damaged and cut group files, and the files
// it leaves as the round program then reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "corrections/testing/fendolis_fixture.h"
#include "rounds/calmiret.h"

namespace corrections {
namespace {

class DamagedFilesTest : public testing::FendolisTest {
 protected:
  // Every view that reads the group's files, then the end of the program.
  static std::string everyView() {
    return choose(1) + "2\rV1\r2\r3\r0\r" + "3\rVN " + "6\r6\rVS0\r" +
           "6\r5\r0\r" + "1\rA\rV " + "2\rSS\rN" + "0\r0\r";
  }
  bool runsToItsEnd() {
    w.typeKeys(everyView());
    return runUntilKeysEnd() && row(11).substr(34, 14) == "FINE PROGRAMMA";
  }
};

TEST_F(DamagedFilesTest, IdsAndRecordNumbersOutOfRangeAreNeverFollowed) {
  tournamentWithGroup(1, 'S', 3, 5);
  w.writeRecord("DATI.T1", 65, 2,
                tournament_files::setCategoryRounds(dataRecord(2), '5', '3'));
  std::string p1 = playerRecord(1);
  p1.replace(0, 18, "  0999B2RITN1  0B0");  // entry 0; opponents 999, RIT, 0
  w.writeRecord("TMAES.T1", 64, 1, p1);
  std::string p2 = playerRecord(2);
  p2.replace(0, 3, "999");  // no such entry
  w.writeRecord("TMAES.T1", 64, 2, p2);
  w.writeRecord("TMAESSCA.T1", 9, 2, "999  0?\r\n");
  w.writeRecord("TMAESSCA.T1", 9, 1, "999999-\r\n");
  EXPECT_TRUE(runsToItsEnd()) << w.screen();
}

TEST_F(DamagedFilesTest, EveryCutOfTheGroupFiles) {
  for (const char* name : {"TMAES.T1", "TMAESSCA.T1"}) {
    tournamentWithGroup(1, 'S', 5, 5);
    const std::string whole = w.fileBytes(name);
    for (size_t cut = 0; cut <= whole.size(); cut += 5) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
      tournamentWithGroup(1, 'S', 5, 5);
      w.writeFile(name, whole.substr(0, cut));
      ASSERT_TRUE(runsToItsEnd()) << w.screen();
    }
  }
}

TEST_F(DamagedFilesTest, DamagedGroupRecordIsNotEntered) {
  tournamentWithGroup(1, 'S', 5, 5);
  std::string record = dataRecord(2);
  record.replace(5, 3, "999");  // more players than a group holds
  w.writeRecord("DATI.T1", 65, 2, record);
  w.typeKeys(choose(1) + " 0\r");
  EXPECT_TRUE(runUntilKeysEnd());
}

TEST_F(DamagedFilesTest,
       RoundProgramFindsTheScheduleCopiedAndTheOpeningAsPrinted) {
  tournamentWithGroup(1, 'I', 6, 5);
  w.registry.add("calmiret", rounds::runCalmiret);
  // FENDOLIS copies the schedule at the group's entry, the opening number
  // 4 is entered for round 1, then CALMIRET is loaded and the group chosen.
  w.typeKeys(choose(1) + "6\r3\rNS4\rS1\r" + "9\r" + "1\r");
  EXPECT_FALSE(runUntilKeysEnd());
  const std::string& started = w.registry.started().back();
  EXPECT_EQ(started, "calmiret");
  std::string shipped = *w.files.readTable("abbit.6");
  shipped.replace(0, 3, "4  ");
  shipped[6] = 'I';
  // CALMIRET copied nothing again: the round file is FENDOLIS's.
  EXPECT_EQ(w.fileBytes("TMAESSCA.T1"), shipped);
}

}  // namespace
}  // namespace corrections
