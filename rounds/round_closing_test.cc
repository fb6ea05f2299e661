// Closing a round: the check of the results, the posting into the players'
// round entries, the summaries, the hand-off to the pairing programs (run
// in-process as children), the next all-play-all round from the schedule,
// and the last round.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "pairing/grisalve.h"
#include "pairing/murental.h"
#include "pairing/pelvitra.h"
#include "platform/testing/test_world.h"
#include "rounds/calmiret.h"
#include "rounds/testing/tournament_fixture.h"

namespace rounds {
namespace {

class RoundClosingTest : public testing::CalmiretRun {
 protected:
  RoundClosingTest() {
    // The pairing programs, with the hand-off they find at their start.
    w.registry.add("grisalve", [this](platform::Platform& p) {
      hand_off = w.record("APPOGGIO", 92, 1);
      return pairing::runGrisalve(p);
    });
    w.registry.add("pelvitra", [this](platform::Platform& p) {
      hand_off = w.record("APPOGGIO", 92, 1);
      return pairing::runPelvitra(p);
    });
    testing::openTournament(w);
  }
  std::string player(int k) { return w.record("TMAES.T1", 64, k); }
  char currentRound() { return w.record("DATI.T1", 65, 2)[61]; }
  void setCurrentRound(char c) {
    std::string r = w.record("DATI.T1", 65, 2);
    r[61] = c;
    w.writeRecord("DATI.T1", 65, 2, r);
  }
  int started(const std::string& name) {
    const auto& s = w.registry.started();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  void fiveSwissPlayersRoundOneDone() {
    testing::fiveSwissPlayersRoundOneDone(w);
  }

  // The files a closing writes: the group's two, "DATI" and "APPOGGIO".
  std::map<std::string, std::string> closingFiles() const {
    std::map<std::string, std::string> files;
    for (const char* name : {"TMAES.T1", "TMAESSCA.T1", "DATI.T1", "APPOGGIO"})
      files[name] = w.fileBytes(name);
    return files;
  }

  std::string hand_off;
};

TEST_F(RoundClosingTest, IncompleteRoundIsRefusedAndNothingIsWritten) {
  const struct {
    const char* header;
    const char* board;
  } cases[] = {
      {"100  2-\r\n", "  3  4-\r\n"},  // a result missing, counted right
      {"100  3-\r\n", "  3  4-\r\n"},  // the counter says complete, a board not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    fiveSwissPlayersRoundOneDone();
    setRound(1, c.header);
    setRound(3, c.board);
    const auto before = closingFiles();
    w.typeKeys(toGroupItem(kNextRound));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(w.row(24).find("ERRORE : COMPLETARE INSERIMENTO RISULTATI "
                             "TURNO: 1"),
              std::string::npos)
        << w.screen();
    EXPECT_EQ(closingFiles(), before);
    EXPECT_EQ(started("grisalve"), 0);
  }
}

TEST_F(RoundClosingTest, SwissRoundIsPostedTotalledAndThePairingMakesTheNext) {
  fiveSwissPlayersRoundOneDone();
  w.typeKeys(toGroupItem(kNextRound) + "S");
  EXPECT_FALSE(runUntilKeysEnd());
  // Both sides of every board posted; the rest is a win for the Swiss.
  const char* slots[] = {"  2B2", "  1N0", "  4B1", "  3N1", "  6B2"};
  const char* summaries[] = {"101021510", "011001520", "101011530", "011011540",
                             "101021550"};
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(player(k).substr(3, 5), slots[k - 1]);
    EXPECT_EQ(player(k).substr(48, 9), summaries[k - 1]);
  }
  EXPECT_EQ(round(1), "100  3E\r\n");
  // The hand-off named the group's record and the round just closed.
  EXPECT_EQ(hand_off.substr(0, 90), " 2  1" + std::string(85, ' '));
  EXPECT_EQ(started("grisalve"), 1);
  // The pairing confirmed round 2: the round program stands on it.
  EXPECT_EQ(currentRound(), '2');
  EXPECT_NE(w.row(5).find(platform::cp437("TUR.N° 2  DI  5")),
            std::string::npos)
      << w.screen();
  EXPECT_NE(round(6), "      -\r\n");  // round 2's first board paired
}

TEST_F(RoundClosingTest, DeclinedPairingLeavesTheRoundOnWhatTheFileHolds) {
  fiveSwissPlayersRoundOneDone();
  w.typeKeys(toGroupItem(kNextRound) + "N");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(currentRound(), '1');
  EXPECT_NE(w.row(24).find("NON CONFERMATO"), std::string::npos) << w.screen();
  EXPECT_EQ(round(1), "100  3E\r\n");

  // Closed again without posting again (a board changed meanwhile is not
  // posted), then paired and confirmed: the round program follows the file.
  setRound(2, "  1  2X\r\n");
  w.typeKeys(toGroupItem(kNextRound) + "NS");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(w.row(5).find(platform::cp437("TUR.N° 2")), std::string::npos)
      << w.screen();
  EXPECT_EQ(started("grisalve"), 2);
  EXPECT_EQ(player(1).substr(3, 5), "  2B2");
  EXPECT_EQ(currentRound(), '2');
}

// Round 1 closed again after the group was set back to it (as the
// corrections program's "TURNO DA VISIONARE" does): a round 2 that holds
// results is paired again only on its own "S"; a round 2 still without
// results is paired again as before.
TEST_F(RoundClosingTest, ClosingAgainNeverWipesAPlayedRoundWithoutItsQuestion) {
  const struct {
    bool secondPlayed;
    const char* again;   // the answer to "ELABORARE di nuovo ?"
    const char* repair;  // the answer to the new question (none: not asked)
    bool pairedAgain;
  } cases[] = {
      {true, "S", "N\r", false},   {true, "N", "\r", false},
      {true, "S", "x\r", false},   {true, "S", "S\r", true},
      {true, "N", "s\r", true},    {false, "S", nullptr, true},
      {false, "N", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.secondPlayed ? "played, " : "empty, ") +
                 c.again + (c.repair ? c.repair : ""));
    fiveSwissPlayersRoundOneDone();
    w.typeKeys(toGroupItem(kNextRound) +
               "S");  // round 1 closed, round 2 paired and confirmed
    EXPECT_FALSE(runUntilKeysEnd());
    ASSERT_EQ(currentRound(), '2');
    if (c.secondPlayed) {
      // Round 2's results entered (the bye board's win as the pairing left
      // it), round 2 closed and round 3 paired.
      for (int k = 6; k <= 8; ++k) {
        std::string board = round(k);
        if (board[6] == '-') board[6] = 'X';
        setRound(k, board);
      }
      setRound(5, "100  3-\r\n");
      w.typeKeys(toGroupItem(kNextRound) + "S");
      EXPECT_FALSE(runUntilKeysEnd());
      ASSERT_EQ(currentRound(), '3');
    }
    setCurrentRound('1');
    const auto before = closingFiles();
    const int pairings = started("grisalve");
    const std::string keys = toGroupItem(kNextRound) + c.again;
    if (c.repair != nullptr) {
      // Nothing is written while the question waits.
      w.typeKeys(keys);
      EXPECT_FALSE(runUntilKeysEnd());
      EXPECT_NE(w.row(21).find("IL TURNO 2 HA GIA' RISULTATI !!"),
                std::string::npos)
          << w.screen();
      EXPECT_NE(w.row(22).find("RIABBINARE IL TURNO 2 ? (risultati persi)"),
                std::string::npos);
      EXPECT_EQ(closingFiles(), before);
    }
    w.typeKeys(keys + (c.repair ? c.repair : ""));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_EQ(started("grisalve"), pairings + (c.pairedAgain ? 1 : 0));
    if (!c.pairedAgain) {
      EXPECT_EQ(closingFiles(), before);
      EXPECT_NE(w.row(7).find(" 1 - STAMPA TURNO"), std::string::npos)
          << w.screen();
    }
  }
}

// The same question before an all-play-all group's next round is posted
// again from its schedule.
TEST_F(RoundClosingTest, ClosingAgainAnAllPlayAllGroupAsksBeforeTheSchedule) {
  for (const char* answer : {"N\r", "S\r"}) {
    SCOPED_TRACE(answer);
    testing::buildGroup(w, 1, 'I', 5, 5);
    w.typeKeys(choose(1));
    EXPECT_FALSE(runUntilKeysEnd());  // the 6-table copied
    // Rounds 1 and 2 played and closed, round 3 confirmed.
    for (int r = 1; r <= 2; ++r) {
      const int header = r + (r - 1) * 3;
      for (int k = header + 1; k <= header + 3; ++k) {
        std::string board = round(k);
        board[6] = '1';
        setRound(k, board);
      }
      std::string h = round(header);
      h.replace(0, 6, "100  3");
      setRound(header, h);
      w.typeKeys(toGroupItem(kNextRound) + " S");
      EXPECT_FALSE(runUntilKeysEnd());
    }
    ASSERT_EQ(currentRound(), '3');
    setCurrentRound('1');
    const auto before = closingFiles();
    w.typeKeys(toGroupItem(kNextRound) + "S" + answer);
    EXPECT_FALSE(runUntilKeysEnd());
    if (*answer == 'N') {
      EXPECT_EQ(closingFiles(), before);
    } else {
      // Round 2 posted from the schedule again: its points are gone.
      EXPECT_EQ(player(1)[3 + 9], '-');
    }
  }
}

TEST_F(RoundClosingTest, ShortOrDamagedGroupFileIsNamedAndNothingIsPosted) {
  // Five players need 5 player records and round 1 ends at record 4; a
  // player record of the right length with NULs or a letter among its
  // numbers is damaged.
  const struct {
    const char* file;
    int length;
    int records;  // kept
    int damaged;  // the player record damaged, 0 for none
    const char* damage;
    const char* word;
  } cases[] = {
      {"TMAES.T1", 64, 3, 0, "", "INCOMPLETO"},
      {"TMAES.T1", 64, 4, 0, "", "INCOMPLETO"},
      {"TMAESSCA.T1", 9, 3, 0, "", "INCOMPLETO"},
      {"TMAES.T1", 64, 5, 4, "\0\0\0", "DANNEGGIATO"},
      {"TMAES.T1", 64, 5, 2, "  X", "DANNEGGIATO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + std::to_string(c.records) + c.word);
    fiveSwissPlayersRoundOneDone();
    w.cutFile(c.file, c.length * c.records);
    if (c.damaged != 0) {
      std::string record = w.record(c.file, c.length, c.damaged);
      record.replace(0, 3, std::string(c.damage, 3));
      w.writeRecord(c.file, c.length, c.damaged, record);
    }
    const auto before = closingFiles();
    w.typeKeys(toGroupItem(kNextRound));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(w.row(24).find("ERRORE : * FILE " + std::string(c.file) + " " +
                             c.word + " - CONTROLLARE !!! *"),
              std::string::npos)
        << w.screen();
    EXPECT_EQ(closingFiles(), before);
    EXPECT_EQ(started("grisalve"), 0);
  }
}

TEST_F(RoundClosingTest, PairingThatFailedIsToldFromOneNotConfirmed) {
  const struct {
    const char* what;
    std::function<int(platform::Platform&)> child;
    const char* message;
  } cases[] = {
      {"declined", [](platform::Platform&) { return 1; },
       "* TURNO SUCCESSIVO NON CONFERMATO - CONTROLLARE !! *"},
      {"nothing paired", [](platform::Platform&) { return 2; },
       "* TURNO SUCCESSIVO NON CONFERMATO - CONTROLLARE !! *"},
      {"run-time failure",
       [](platform::Platform&) -> int { platform::fail(platform::kDiskFull); },
       "* ABBINAMENTO NON ESEGUITO (ERRORE) - CONTROLLARE !! *"},
      {"killed", [](platform::Platform&) { return 128 + 9; },
       "* ABBINAMENTO NON ESEGUITO (ERRORE) - CONTROLLARE !! *"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fiveSwissPlayersRoundOneDone();
    w.registry.add("grisalve", c.child);
    w.typeKeys(toGroupItem(kNextRound));
    EXPECT_FALSE(runUntilKeysEnd());
    EXPECT_NE(w.row(24).find(std::string("ERRORE : ") + c.message),
              std::string::npos)
        << w.screen();
    EXPECT_EQ(currentRound(), '1');
  }
}

TEST_F(RoundClosingTest, SummaryCountsColoursAndPointsOverTheRounds) {
  // Colours B, N, B and points 2, 1, 0 over rounds 1-3.
  testing::buildGroup(w, 1, 'S', 4, 5);
  setCurrentRound('3');
  w.writeRecord(
      "TMAES.T1", 64, 1,
      "  1  2B2  3N1  4B-" + std::string(30, '0') + "102021510" + "    \r\n");
  setRound(7, "100  2-\r\n");
  setRound(8, "  1  42\r\n");
  setRound(9, "  2  3X\r\n");
  w.typeKeys(toGroupItem(kNextRound) + "S");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(player(1).substr(0, 57),
            "  1  2B2  3N1  4B0" + std::string(30, '0') + "223031510");
  EXPECT_EQ(round(7), "100  2E\r\n");
}

TEST_F(RoundClosingTest, MixedRoundGoesToTheMixedPairing) {
  testing::buildGroup(w, 1, 'M', 9, 5);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());  // prepared by the first-round program
  // Round 1 keeps boards 1 and 2; the rests are counted already.
  setRound(2, "  1  21\r\n");
  setRound(3, "  3  42\r\n");
  setRound(1, "100  5M\r\n");
  w.typeKeys(toGroupItem(kNextRound) + "S");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(started("pelvitra"), 1);
  EXPECT_EQ(player(9).substr(3, 5), " 10N0");  // a rest of round 1 stays
  EXPECT_EQ(player(1).substr(3, 5), "  2B2");
  EXPECT_EQ(player(3).substr(3, 5), "  4B0");
  EXPECT_EQ(round(1), "100  5E\r\n");
  EXPECT_EQ(currentRound(), '2');
}

TEST_F(RoundClosingTest, AllPlayAllNextRoundComesFromTheSchedule) {
  testing::buildGroup(w, 1, 'I', 5, 5);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());  // the 6-table copied, round 1 posted
  setRound(1, "100  3I\r\n");
  setRound(2, "  1  62\r\n");
  setRound(3, "  2  51\r\n");
  setRound(4, "  3  4X\r\n");
  // Round 2 shown, a key, confirmed.
  w.typeKeys(toGroupItem(kNextRound) + " S");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(round(1), "100  3E\r\n");
  EXPECT_EQ(currentRound(), '2');
  EXPECT_EQ(started("grisalve") + started("pelvitra"), 0);
  // Round 2 of the 6-table: 6-4 5-3 1-2.
  EXPECT_EQ(player(4).substr(3, 10), "  3N1  6N-");
  EXPECT_EQ(player(5).substr(3, 10), "  2N0  3B-");
  EXPECT_EQ(player(1).substr(3, 10), "  6B0  2B-");
  EXPECT_EQ(player(2).substr(3, 10), "  5B2  1N-");
  EXPECT_EQ(player(1).substr(48, 5), "10100");
  EXPECT_NE(w.row(5).find(platform::cp437("TUR.N° 2")), std::string::npos);

  // Declined: the round stays made but not current.
  testing::buildGroup(w, 1, 'I', 5, 5);
  w.typeKeys(choose(1));
  EXPECT_FALSE(runUntilKeysEnd());
  setRound(1, "100  3I\r\n");
  setRound(2, "  1  62\r\n");
  setRound(3, "  2  51\r\n");
  setRound(4, "  3  4X\r\n");
  w.typeKeys(toGroupItem(kNextRound) + " N");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(currentRound(), '1');
  EXPECT_EQ(round(5), "      -\r\n");
  EXPECT_NE(w.row(5).find(platform::cp437("TUR.N° 1")), std::string::npos);
}

TEST_F(RoundClosingTest, LastRoundEndsTheTournamentWithoutHandOff) {
  testing::buildGroup(w, 1, 'S', 4, 3);
  setCurrentRound('3');
  setRound(7, "100  2-\r\n");
  setRound(8, "  1  21\r\n");
  setRound(9, "  3  4X\r\n");
  w.typeKeys(toGroupItem(kNextRound));
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_EQ(w.row(21).substr(29, 18), "TORNEO CONCLUSO !!") << w.screen();
  EXPECT_EQ(round(7), "100  2E\r\n");
  EXPECT_EQ(w.record("APPOGGIO", 92, 1), std::string(92, '\0'));
  EXPECT_EQ(started("grisalve"), 0);
  EXPECT_EQ(currentRound(), '3');
  // Neither the rating run nor the closing prints: back at the main menu.
  w.typeKeys(toGroupItem(kNextRound) + "NNN");
  EXPECT_FALSE(runUntilKeysEnd());
  EXPECT_NE(w.row(7).find(" 1 - STAMPA TURNO"), std::string::npos);
  EXPECT_EQ(w.printer.bytes(), "");
}

// Every cut of a group's files (a disk that filled up, a copy broken off):
// the arbiter's walk through the sheet, the results, a card and the closing
// never stops the program or writes outside the group's records.
TEST_F(RoundClosingTest, DamagedGroupFilesNeverStopTheProgram) {
  const std::string walk =
      toGroupItem(kPrintRound) + "V 2\r1\rS2\rS0\r9\rN1\r0\r5\rSS";
  for (const char* file : {"TMAESSCA.T1", "TMAES.T1"}) {
    fiveSwissPlayersRoundOneDone();
    const std::string whole = w.fileBytes(file);
    for (size_t cut = 0; cut < whole.size(); cut += 4) {
      SCOPED_TRACE(std::string(file) + " cut at " + std::to_string(cut));
      fiveSwissPlayersRoundOneDone();
      w.writeFile(file, whole.substr(0, cut));
      w.typeKeys(walk);
      runUntilKeysEnd();
      EXPECT_EQ(w.registry.lastFailure(), "");
      while (w.console.keysLeft() > 0) w.console.pollKey();
    }
  }
}

}  // namespace
}  // namespace rounds
