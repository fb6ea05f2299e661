// GRISALVE and PELVITRA as the arbiter meets them: the round program's files
// and hand-off in the working directory, keys in, then the screen, the exit
// status and the files out.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "pairing/grisalve.h"
#include "pairing/murental.h"
#include "pairing/pelvitra.h"
#include "pairing/testing/random_tournament_fixture.h"
#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/pairing_status.h"

namespace pairing {
namespace {

namespace tf = tournament_files;
using platform::cp437;
using testing::boardRecord;
using testing::closeRound;
using testing::newGroup;

// The group's two files: 64-byte player records and 9-byte round records. A round takes a header
// plus one record per board, so round t's header is record (t - 1) * (boards + 1) + 1. Five
// players make 3 boards, which puts round 2's header at record 5 and its boards at 6 to 8.
constexpr const char* kPlayers = "TMAES.AB1";
constexpr const char* kRounds = "TMAESSCA.AB1";

class PairingProgramTest : public ::testing::Test {
 protected:
  // The programs are registered under the names the tests pass to `w.run`, so each run goes
  // through the registry and gives the exit status.
  PairingProgramTest() {
    w.registry.add("grisalve", runGrisalve);
    w.registry.add("pelvitra", runPelvitra);
    w.registry.add("murental", runMurental);
  }

  // The tournament .AB1 with one group in slot 1 (record 2 of "DATI"), its
  // files as `g` holds them, and the hand-off naming round `closed` closed.
  void writeTournament(const PairingGroup& g, char system, int closed) {
    // Record 25 names the open tournament and record 1 is the hand-off. readHandOff needs both
    // before it accepts a group.
    w.writeRecord("APPOGGIO", 92, 25, tf::buildCurrentTournamentRecord(".AB1"));
    w.writeRecord("APPOGGIO", 92, 1, tf::buildHandOffRecord(2, closed));
    w.writeRecord("DATI.AB1", 65, 1, tf::newTournamentHeaderRecord());
    // Record 1 of "DATI" is the header, so slot s sits in record s + 1 and the 11 slots end at
    // record 12.
    for (int slot = 1; slot <= 11; ++slot) {
      w.writeRecord("DATI.AB1", 65, slot + 1, tf::newCategorySlotRecord(slot));
    }
    // Overwrites the free slot 1 just written. Rounds and current round are stored as single
    // digits, so `g.roundsDigit` and `closed` must stay within 0 to 9.
    w.writeRecord(
        "DATI.AB1", 65, 2,
        tf::buildCategoryRecord(tf::newCategorySlotRecord(1), "TMAES", g.n,
                                g.n % 2 ? '1' : '0', system,
                                static_cast<char>('0' + g.roundsDigit),
                                static_cast<char>('0' + closed)));
    // Player k gets entry number k, so a player's id also gives the name expected on the screen
    // (see `name23`).
    for (int k = 1; k <= g.n; ++k) {
      tf::PlayerEntry e;
      e.surname = "GIOCATORE" + std::to_string(k);
      e.firstName = "NOME" + std::to_string(k);
      e.entryNumber = platform::intField(k, 3);
      w.writeRecord("NOMI.AB1", 80, k, tf::buildPlayerEntry(e));
    }
    writeGroup(g);
  }

  // Writes the player and round files but leaves "DATI.AB1" and "APPOGGIO" alone, so the group's
  // current round does not change here.
  void writeGroup(const PairingGroup& g) {
    for (int k = 1; k <= g.n; ++k)
      w.writeRecord(kPlayers, 64, k, g.players[k - 1]);
    for (int r = 1; r <= static_cast<int>(g.rounds.size()); ++r) {
      w.writeRecord(kRounds, 9, r, g.rounds[r - 1]);
    }
  }

  // The group as the files hold it now.
  PairingGroup readGroup(PairingGroup g) {
    // `g` is a copy that supplies the sizes. Its players and rounds are replaced from the files,
    // and its other fields stay as the caller passed them.
    for (int k = 1; k <= g.n; ++k) g.players[k - 1] = w.record(kPlayers, 64, k);
    for (int r = 1; r <= static_cast<int>(g.rounds.size()); ++r) {
      g.rounds[r - 1] = w.record(kRounds, 9, r);
    }
    return g;
  }

  // Names and bytes together: comparing two of these maps shows a changed file as well as one
  // created or removed. The map is a copy, so a test may remove files while walking it.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all;
    for (const std::string& name : w.fileNames()) all[name] = w.fileBytes(name);
    return all;
  }

  std::string round(int r) const { return w.record(kRounds, 9, r); }
  // A player record opens with a 3-character entry number, then 5 characters per round: opponent
  // (3), colour (B white, N black) and points. Round 2 starts at 3 + 5 * 1 = 8. The summary starts
  // at 48.
  std::string slot(int id, int r) const {
    return w.record(kPlayers, 64, id).substr(3 + 5 * (r - 1), 5);
  }
  std::string appoggio(int r) const { return w.record("APPOGGIO", 92, r); }
  // Two digits, the group's total rounds and then its current round: "52" is round 2 of 5.
  std::string currentRounds() const {
    return w.record("DATI.AB1", 65, 2).substr(60, 2);
  }
  std::string row(int r) const { return platform::toUtf8(w.row(r)); }

  platform::testing::TestWorld w{"GRISALVE"};
};

// The same layout as playerName's column form: surname in 12, a blank, first name, the whole
// padded to 23. "GIOCATORE100" fills its 12 exactly, so ids up to 999 are not cut.
std::string name23(int k) {
  return platform::padRight(
      platform::padRight("GIOCATORE" + std::to_string(k), 12) + " NOME" +
          std::to_string(k),
      23);
}

// A board line as the arbiter reads it: white on the left.
std::string line(int b, const std::string& white_pos,
                 const std::string& white_name, const std::string& black_pos,
                 const std::string& black_name, bool mixed = false) {
  // Without `mixed` the white position starts in column 5, the white points in 38 and the black
  // position in 44. The mixed display has one blank less after the white points, which moves the
  // black side one column left.
  return platform::intField(b, 2) + "  " + white_pos + " " + white_name +
         std::string(6, ' ') + "__" + (mixed ? "   " : "    ") + black_pos +
         " " + black_name + "   " + "__ ";
}

TEST_F(PairingProgramTest, GrisalvePairsShowsAndConfirmsAnOddRound) {
  // Five players: 1 beats 2, 3 and 4 draw, 5 rests. Player 2 rests in round
  // 2; 5 - 1 leaves 3 and 4 who met, so board 1 is paired again.
  PairingGroup g = newGroup(5, 5, false);
  closeRound(g, false, 1, "1X");
  writeTournament(g, 'S', 1);
  // Kept because the score groups fill records 1 to 24, right up to the record that names the open
  // tournament.
  const std::string record25 = appoggio(25);
  // Three boards fit on one page, so no key is spent on paging. The question ignores "x" and Enter
  // and takes "S".
  w.typeKeys("x\rS");
  EXPECT_EQ(w.run("grisalve"), 0);

  // The header of a round with a bye board carries a "1" where an even group's header has a blank.
  EXPECT_EQ(round(5), "     1-\r\n");
  EXPECT_EQ(round(6), boardRecord(3, 5, '-'));
  EXPECT_EQ(round(7), boardRecord(4, 1, '-'));
  // The bye id is the player count + 1, here 6. The bye board already holds its result "1", while
  // the resting player's slot below still shows "-" for the points.
  EXPECT_EQ(round(8), boardRecord(2, 6, '1'));
  EXPECT_EQ(slot(3, 2), "  5B-");
  EXPECT_EQ(slot(5, 2), "  3N-");
  EXPECT_EQ(slot(4, 2), "  1B-");
  EXPECT_EQ(slot(1, 2), "  4N-");
  EXPECT_EQ(slot(2, 2), "  6B-");
  // The summaries stay as the round program left them.
  EXPECT_EQ(w.record(kPlayers, 64, 2).substr(48, 9),
            g.players[1].substr(48, 9));
  // Here the "yes" moved the group on: moveCurrentRound changed the second digit from 1 to 2.
  EXPECT_EQ(currentRounds(), "52");
  // Score groups: 0 points 2, 1 point 4 and 3, 2 points 5 and 1 (candidate
  // list from 4, the black player of round 1's last real board).
  EXPECT_EQ(appoggio(1), platform::padRight("  2<", 90) + "\r\n");
  // The score groups have overwritten the hand-off in record 1, and GRISALVE does not put it back.
  // A test that runs the program again must write the hand-off again first.
  EXPECT_EQ(appoggio(2), platform::padRight("  4  3<", 90) + "\r\n");
  EXPECT_EQ(appoggio(3), platform::padRight("  5  1<", 90) + "\r\n");
  EXPECT_EQ(appoggio(4), std::string(90, ' ') + "\r\n");
  // The score groups without players are blanked up to the last record, so no older text survives
  // there.
  EXPECT_EQ(appoggio(24), std::string(90, ' ') + "\r\n");
  EXPECT_EQ(appoggio(25), record25);

  // The page as it stood when the question was answered.
  EXPECT_EQ(row(1), platform::padRight("SCAC. P. GIOCATORE CON IL BIANCO    "
                                       "Ris.    P.  GIOCATORE CON IL NERO   "
                                       "Ris.",
                                       80));
  EXPECT_EQ(row(2), std::string(79, '=') + " ");
  EXPECT_EQ(row(3), platform::padRight(
                        line(1, "  3", name23(3), "  5", name23(5)), 80));
  EXPECT_EQ(row(4), platform::padRight(
                        line(2, "  4", name23(4), "  1", name23(1)), 80));
  EXPECT_EQ(row(5),
            platform::padRight(line(3, "  2", name23(2), "  6",
                                    platform::padRight("R I P O S A....", 23)),
                               80));
  // Compared as raw code page 437 text, because the header holds a degree sign; cp437() brings the
  // expected text into the same bytes.
  EXPECT_EQ(w.row(23),
            platform::padRight(cp437("    CATEGORIA:  MAESTRI     TURNO N°: 2 "
                                     "DI 5 TURNI   SISTEMA SVIZZERO  .AB1"),
                               80));
  EXPECT_EQ(row(24), std::string(80, ' '));
  // Colours of the pieces of a board line and of the header.
  EXPECT_EQ(w.console.cell(3, 1).fg, 14);
  EXPECT_EQ(w.console.cell(3, 5).fg, 1);
  // The program asks for background 15 here and the cell holds 7: the background keeps the low
  // three bits. Likewise the header's 9 becomes 1 below, while 6 stays 6.
  EXPECT_EQ(w.console.cell(3, 5).bg, 7);
  EXPECT_EQ(w.console.cell(3, 9).fg, 15);
  EXPECT_EQ(w.console.cell(3, 38).bg, 7);
  EXPECT_EQ(w.console.cell(3, 44).bg, 6);
  EXPECT_EQ(w.console.cell(23, 5).bg, 1);
}

TEST_F(PairingProgramTest,
       GrisalveDeclinedLeavesTheRoundWrittenAndTheGroupWhereItWas) {
  PairingGroup g = newGroup(4, 5, false);
  closeRound(g, false, 1, "1X");
  writeTournament(g, 'S', 1);
  // The question takes small letters as well as capitals.
  w.typeKeys("n");
  EXPECT_EQ(w.run("grisalve"), 1);
  // Declining leaves the current round at 1, although the boards and slots of round 2 checked
  // below are already in the files. writeNewRound runs before the question is asked.
  EXPECT_EQ(currentRounds(), "51");
  EXPECT_EQ(round(4), "      -\r\n");
  EXPECT_EQ(round(5), boardRecord(3, 1, '-'));
  EXPECT_EQ(round(6), boardRecord(2, 4, '-'));
  EXPECT_EQ(slot(1, 2), "  3N-");
  EXPECT_EQ(slot(2, 2), "  4B-");
}

TEST_F(PairingProgramTest, GrisalveRestsThePlayerTheRetryLeftOver) {
  // Three players before round 3: 1 lost to 2 and rested, 3 rested and lost
  // to 2. The only round left is 3 against 1 with 2 resting.
  PairingGroup g = newGroup(3, 5, false);
  closeRound(g, false, 1, "2");
  // Round 2 is laid down by hand instead of by the engine, to reach a fixed position. Two boards a
  // round put its header at record 4 and its boards at 5 and 6.
  g.t = 2;
  g.rounds[4 - 1] = "     1-\r\n";
  g.rounds[5 - 1] = boardRecord(2, 3, '-');
  g.rounds[6 - 1] = boardRecord(1, 4, '1');
  // Copies the hand-made boards into the players' slots, so that the round file and the player
  // file tell the same story before the round is closed.
  testing::writeRoundSlots(g, false);
  closeRound(g, false, 2, "1");
  writeTournament(g, 'S', 2);
  // The whole record is kept, so the check below also proves that resting changed nothing but the
  // round 3 slot.
  const std::string player2 = w.record(kPlayers, 64, 2);
  w.typeKeys("S");
  EXPECT_EQ(w.run("grisalve"), 0);
  EXPECT_EQ(round(7), "     1-\r\n");
  EXPECT_EQ(round(8), boardRecord(3, 1, '-'));
  EXPECT_EQ(round(9), boardRecord(2, 4, '1'));
  std::string rested = player2;
  testing::setSlot(rested, 3, "  4B-");
  EXPECT_EQ(w.record(kPlayers, 64, 2), rested);
  EXPECT_EQ(slot(3, 3), "  1B-");
  EXPECT_EQ(slot(1, 3), "  3N-");
  EXPECT_EQ(currentRounds(), "53");
}

TEST_F(PairingProgramTest, GrisalveShowsTwentyBoardsAPageAndWaitsForEnter) {
  PairingGroup g = newGroup(42, 5, false);
  // 42 players make 21 boards, one more than a page holds.
  closeRound(g, false, 1, std::string(21, '1'));
  writeTournament(g, 'S', 1);
  // A key other than Enter does not turn the page; Esc at the question is
  // ignored too.
  w.typeKeys("a\r");
  w.console.typeKeys(std::string(1, 27) + "s");
  EXPECT_EQ(w.run("grisalve"), 0);
  // The second page: board 21 alone under a fresh header.
  EXPECT_EQ(w.row(3).substr(0, 2), "21");
  // The rest of the page is blank because showRoundHeader clears the screen before each page.
  EXPECT_EQ(w.row(4), std::string(80, ' '));
  EXPECT_EQ(w.row(1).substr(0, 5), "SCAC.");
  EXPECT_EQ(w.row(23).substr(4, 10), "CATEGORIA:");
  // "a", Enter, Esc and "s": one wait for each key, so no key was skipped or read twice.
  EXPECT_EQ(w.console.keyWaits(), 4);
}

TEST_F(PairingProgramTest, GrisalveShowsPlayerHundredWholeOnHisBoard) {
  // A group of 100 after its first round: his board, on whichever of the
  // three pages it stands, in the columns of every other board.
  PairingGroup g = newGroup(100, 5, false);
  closeRound(g, false, 1, std::string(50, '1'));
  int found = 0;
  // Typing `page` Enters and nothing more stops the run on that page: the next wait finds no key
  // and throws, leaving the page on the screen. The 50 boards fill pages of 20, 20 and 10; on the
  // last one it is the question that runs out of keys.
  for (int page = 0; page < 3 && found == 0; ++page) {
    // Rewritten for each pass, since the run before has already written round 2 and put score
    // groups over the hand-off.
    writeTournament(g, 'S', 1);
    w.typeKeys(std::string(static_cast<size_t>(page), '\r'));
    EXPECT_THROW(w.run("grisalve"), platform::KeyScriptExhausted);
    for (int r = 3; r <= 22; ++r) {
      const std::string text = row(r);
      if (text.find("GIOCATORE100") == std::string::npos) continue;
      found = r;
      const std::string white = text.substr(4, 3), black = text.substr(43, 3);
      EXPECT_TRUE(white == "100" || black == "100") << text;
      // His opponent and colour are the engine's choice, so the expected line is rebuilt from the
      // two positions read off the screen.
      EXPECT_EQ(text,
                platform::padRight(line(platform::intOf(text.substr(0, 2)),
                                        white, name23(platform::intOf(white)),
                                        black, name23(platform::intOf(black))),
                                   80));
    }
  }
  EXPECT_NE(found, 0) << w.screen();
}

TEST_F(PairingProgramTest, NothingToPairWritesNothingAndSaysSo) {
  struct Case {
    const char* what;
    std::string record25;
    std::string record1;
  };
  // Record 3 is slot 2, which exists but was never built. Record 13 lies past the last slot,
  // record 12, so readHandOff turns it down before any group file is opened.
  const Case cases[] = {
      {"no tournament open", tf::buildClosedTournamentRecord(),
       tf::buildHandOffRecord(2, 1)},
      {"hand-off naming a free slot", tf::buildCurrentTournamentRecord(".AB1"),
       tf::buildHandOffRecord(3, 1)},
      {"hand-off naming no slot", tf::buildCurrentTournamentRecord(".AB1"),
       tf::buildHandOffRecord(13, 1)},
  };
  for (const Case& c : cases) {
    PairingGroup g = newGroup(4, 5, false);
    closeRound(g, false, 1, "1X");
    writeTournament(g, 'S', 1);
    w.writeRecord("APPOGGIO", 92, 25, c.record25);
    w.writeRecord("APPOGGIO", 92, 1, c.record1);
    // Taken after the case's own records are written, so the comparison covers the run alone.
    const auto before = files();
    w.typeKeys(" ");
    EXPECT_EQ(w.run("grisalve"), 2) << c.what;
    EXPECT_EQ(files(), before) << c.what;
    EXPECT_EQ(platform::trim(w.row(24)),
              "* TORNEO NON APERTO o CATEGORIE MANCANTI - CONTROLLARE !!! *")
        << c.what;
    // An empty key queue proves that the message waited for its key before the program ended.
    EXPECT_EQ(w.console.keysLeft(), 0u) << c.what;
  }
}

TEST_F(PairingProgramTest, RoundThatCannotBePairedIsLeftClearedWithAMessage) {
  // Four players who have all met: round 4 cannot be paired.
  PairingGroup g = newGroup(4, 5, false);
  closeRound(g, false, 1, "1X");
  // Four players have six possible pairs, and three rounds of two boards use them up.
  for (int t = 2; t <= 3; ++t) {
    ASSERT_EQ(testing::pairNextRound(g, false).status, PairingStatus::kPaired);
    closeRound(g, false, t, "12");
  }
  writeTournament(g, 'S', 3);
  // Round 4's header is record 10, so this is its first board. Without old content there, the test
  // could not tell clearing from leaving alone.
  w.writeRecord(kRounds, 9, 11, boardRecord(1, 2, '-'));  // a stale board
  auto before = files();
  w.typeKeys(" ");
  EXPECT_EQ(w.run("grisalve"), 2);
  // kCannotPairMessage has no blank at its end; the one before the 4 comes from numText.
  EXPECT_EQ(platform::trim(w.row(24)), "IMPOSSIBILE ABBINARE IL TURNO 4");
  EXPECT_EQ(w.console.keysLeft(), 0u);
  for (int r = 10; r <= 12; ++r) EXPECT_EQ(round(r), "      -\r\n") << r;
  for (int r = 10; r <= 12; ++r) w.writeRecord(kRounds, 9, r, "      -\r\n");
  // The three cleared records were checked above, so the round file's present bytes are taken as
  // expected. The comparison that follows is about the other files, among them the hand-off, which
  // must survive.
  before[kRounds] = w.fileBytes(kRounds);
  EXPECT_EQ(files(), before);
}

TEST_F(PairingProgramTest, EveryTruncationOfTheGroupFilesEndsNormally) {
  PairingGroup g = newGroup(5, 5, false);
  closeRound(g, false, 1, "1X");
  for (const char* program : {"grisalve", "pelvitra"}) {
    const char system = program[0] == 'g' ? 'S' : 'M';
    for (const char* name : {kPlayers, kRounds}) {
      writeTournament(g, system, 1);
      const size_t size = w.fileBytes(name).size();
      // Steps of 5 bytes put most cuts inside a record and some on a boundary.
      for (size_t cut = 0; cut < size; cut += 5) {
        // Restores the files in full, since the previous pass cut one of them and may have paired
        // the round.
        writeTournament(g, system, 1);
        w.cutFile(name, cut);
        // The blank answers a refusal's message, and "S" the question if the round is paired.
        // After a refusal "S" is left over, so the loop below empties the queue before the next
        // pass.
        w.typeKeys(" S");
        // Both results are right: a cut in the round file beyond the new round's last board,
        // record 8 here, takes away nothing the pairing needs.
        const int status = w.run(program);
        EXPECT_TRUE(status == 0 || status == 2)
            << program << " " << name << " cut at " << cut;
        EXPECT_TRUE(w.registry.lastFailure().empty()) << name << " " << cut;
        while (w.console.keysLeft() > 0) w.console.waitKey();
      }
    }
  }
}

TEST_F(PairingProgramTest, ShortPlayerOrRoundFileIsRefusedUnwritten) {
  // A 10-player group before round 2 (its round 2 ends at record 12): a
  // player file of 3 records, or a round file that stops inside round 2,
  // would be paired with NUL records as players.
  const struct {
    const char* program;
    char system;
    int n;
    const char* file;
    int records;  // kept
  } cases[] = {
      {"grisalve", 'S', 10, kPlayers, 3}, {"grisalve", 'S', 10, kPlayers, 9},
      {"grisalve", 'S', 10, kRounds, 11}, {"pelvitra", 'M', 9, kPlayers, 8},
      {"pelvitra", 'M', 9, kRounds, 11},
  };
  for (const auto& c : cases) {
    PairingGroup g = newGroup(c.n, 5, c.system == 'M');
    // A mixed group needs its first round drawn up in memory before closeRound can give it
    // results.
    if (c.system == 'M') testing::prepareMixedFirstRound(g);
    closeRound(g, c.system == 'M', 1, "1X");
    writeTournament(g, c.system, 1);
    const int length = std::string(c.file) == kPlayers ? 64 : 9;
    // The cut falls on a record boundary, so what remains is whole records and the file is merely
    // too short.
    w.cutFile(c.file, length * c.records);
    const auto before = files();
    w.typeKeys(" ");
    EXPECT_EQ(w.run(c.program),
              tournament_files::pairing_status::kNothingPaired)
        << c.program << c.file;
    EXPECT_EQ(files(), before) << c.program << c.file;
    EXPECT_EQ(platform::trim(w.row(24)), "* FILE " + std::string(c.file) +
                                             " INCOMPLETO - CONTROLLARE !!! *")
        << c.program << c.file;
    EXPECT_EQ(w.console.keysLeft(), 0u);
  }
}

TEST_F(PairingProgramTest, DamagedOrMissingFilesAndOtherSystemsAreRefused) {
  // A 10-player Swiss group (a 9-player mixed one) before round 2, with one
  // of its files damaged, missing or of the other program's system: nothing
  // is paired, no file changes and none is made.
  auto damage = [](int id, int offset, std::string text) {
    // Captures by copy, because the returned function runs long after the arguments of `damage`
    // are gone. Offset 0 is the entry number, 3 the first slot's opponent, 7 that slot's points,
    // and 51 lies in the summary.
    return
        [=](PairingGroup& g) { tf::putField(g.players[id - 1], offset, text); };
  };
  // System "I" has a case of its own because it is not mixed either: comparing with
  // `variant_.mixed` alone would let it into GRISALVE, so openGroup tests for it separately.
  const struct {
    const char* what;
    const char* program;
    char system;  // the group's system letter
    std::function<void(PairingGroup&)> change;
    const char* missing;  // a file taken away, or nullptr
    std::string message;
  } cases[] = {
      {"a record of NULs", "grisalve", 'S', damage(3, 0, std::string(62, '\0')),
       nullptr, "* FILE TMAES.AB1 DANNEGGIATO - CONTROLLARE !!! *"},
      {"a letter in the entry", "grisalve", 'S', damage(10, 0, " A1"), nullptr,
       "* FILE TMAES.AB1 DANNEGGIATO - CONTROLLARE !!! *"},
      {"a letter in a slot's opponent", "grisalve", 'S', damage(2, 3, "  X"),
       nullptr, "* FILE TMAES.AB1 DANNEGGIATO - CONTROLLARE !!! *"},
      {"a NUL in a slot's points", "grisalve", 'S',
       damage(2, 7, std::string(1, '\0')), nullptr,
       "* FILE TMAES.AB1 DANNEGGIATO - CONTROLLARE !!! *"},
      {"a letter in the summary's points", "pelvitra", 'M', damage(4, 51, "0Z"),
       nullptr, "* FILE TMAES.AB1 DANNEGGIATO - CONTROLLARE !!! *"},
      {"the names missing", "grisalve", 'S', nullptr, "NOMI.AB1",
       "* FILE NOMI.AB1 MANCANTE - CONTROLLARE !!! *"},
      {"the data file missing", "pelvitra", 'M', nullptr, "DATI.AB1",
       "* FILE DATI.AB1 MANCANTE - CONTROLLARE !!! *"},
      {"the player file missing", "grisalve", 'S', nullptr, kPlayers,
       "* FILE TMAES.AB1 MANCANTE - CONTROLLARE !!! *"},
      {"the round file missing", "pelvitra", 'M', nullptr, kRounds,
       "* FILE TMAESSCA.AB1 MANCANTE - CONTROLLARE !!! *"},
      {"a mixed group handed to the Swiss pairing", "grisalve", 'M', nullptr,
       nullptr, "* CATEGORIA CON SISTEMA MISTO - CONTROLLARE !!! *"},
      {"an all-play-all group handed to the Swiss pairing", "grisalve", 'I',
       nullptr, nullptr,
       "* CATEGORIA CON SISTEMA ITALIANO - CONTROLLARE !!! *"},
      {"a Swiss group handed to the mixed pairing", "pelvitra", 'S', nullptr,
       nullptr, "* CATEGORIA CON SISTEMA SVIZZERO - CONTROLLARE !!! *"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case from an empty working directory.
    for (const auto& [name, bytes] : files()) w.removeFile(name);
    // The size follows the program and not the system letter, so in the wrong-system cases the
    // letter alone is what does not fit.
    const bool mixed = std::string(c.program) == "pelvitra";
    PairingGroup g = newGroup(mixed ? 9 : 10, 5, mixed);
    if (mixed) testing::prepareMixedFirstRound(g);
    closeRound(g, mixed, 1, "1X");
    // Damage goes into the records before they are written, and a missing file is removed
    // afterwards; the snapshot then includes both.
    if (c.change) c.change(g);
    writeTournament(g, c.system, 1);
    if (c.missing) w.removeFile(c.missing);
    const auto before = files();
    w.typeKeys(" ");
    EXPECT_EQ(w.run(c.program),
              tournament_files::pairing_status::kNothingPaired)
        << c.what;
    // This also proves that a missing file was not created by trying to open it.
    EXPECT_EQ(files(), before) << c.what;
    EXPECT_EQ(platform::trim(w.row(24)), c.message) << c.what;
    EXPECT_EQ(w.console.keysLeft(), 0u) << c.what;
  }
}

TEST_F(PairingProgramTest, GrisalveSaysWhoRestsASecondTime) {
  // 2 rests again, and the arbiter is told so.
  const PairingGroup g = testing::fivePlayersWhomOnlyASecondRestPairs();
  writeTournament(g, 'S', 3);
  // The name stands on row 24 until a key is pressed.
  EXPECT_THROW(w.run("grisalve"), platform::KeyScriptExhausted);
  EXPECT_EQ(platform::trim(w.row(24)),
            "GIOCATORE2 NOME2 RIPOSA PER LA SECONDA VOLTA");
  // The interrupted run had already written round 4 and the score groups, because the message
  // comes after writeNewRound. The tournament is therefore laid down afresh.
  writeTournament(g, 'S', 3);
  // The blank dismisses the message about the second rest, and "S" confirms the round.
  w.typeKeys(" S");
  EXPECT_EQ(w.run("grisalve"), 0);
  EXPECT_EQ(round(13), "     1-\r\n");
  EXPECT_EQ(round(14), boardRecord(3, 1, '-'));
  EXPECT_EQ(round(15), boardRecord(5, 4, '-'));
  EXPECT_EQ(round(16), boardRecord(2, 6, '1'));
  EXPECT_EQ(slot(2, 4), "  6B-");
  EXPECT_EQ(currentRounds(), "54");
}

TEST_F(PairingProgramTest, RoundBeyondTheGroupsRoundsIsRefusedUnwritten) {
  PairingGroup g = newGroup(4, 3, false);
  closeRound(g, false, 1, "1X");
  // "DATI" says round 3 of 3 is closed, so the program tries round 4. The message is the one for a
  // round that cannot be paired, but a refusal returns before the round's records are cleared.
  writeTournament(g, 'S', 3);
  const auto before = files();
  w.typeKeys(" ");
  EXPECT_EQ(w.run("grisalve"), 2);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(platform::trim(w.row(24)), "IMPOSSIBILE ABBINARE IL TURNO 4");
}

// A mixed group of 9 players and 5 rounds, prepared by the first-round
// program, round 1 closed with 1 beating 2 and 3 drawing with 4.
class PelvitraTest : public PairingProgramTest {
 protected:
  void SetUp() override {
    PairingGroup g = newGroup(9, 5, true);
    writeTournament(g, 'M', 1);
    // The first-round program must succeed before the rest of the fixture means anything, hence an
    // ASSERT. Its boards are then read back, given results in memory and written out again.
    ASSERT_EQ(w.run("murental"), 0);
    group = readGroup(g);
    closeRound(group, true, 1, "1X");
    writeGroup(group);
    // Kept as the round program would leave it, for comparison after a declined round.
    handOff = appoggio(1);
  }
  PairingGroup group;
  std::string handOff;
};

TEST_F(PelvitraTest, RestsTheLeaderBlackOnTheLastBoardAndMovesTheGroupOn) {
  w.typeKeys("S");
  EXPECT_EQ(w.run("pelvitra"), 0);
  EXPECT_EQ(round(7), "     1-\r\n");
  EXPECT_EQ(round(8), boardRecord(5, 4, '-'));
  EXPECT_EQ(round(11), boardRecord(9, 2, '-'));
  // Mixed groups turn the bye board round: the bye id 10 (9 players + 1) is white and the resting
  // player black.
  EXPECT_EQ(round(12), boardRecord(10, 1, '1'));
  // From this slot formatPairingLine builds the line checked below: the black id 1 is not the bye
  // id, so player 1 is read first, and the colour N then swaps the two sides.
  EXPECT_EQ(slot(1, 2), " 10N-");
  EXPECT_EQ(currentRounds(), "52");
  // The new hand-off has to be written after the score groups, which would otherwise overwrite
  // record 1.
  EXPECT_EQ(appoggio(1), tf::buildHandOffRecord(2, 2, appoggio(2)));
  EXPECT_EQ(appoggio(1).substr(0, 5), " 2  2");
  // The bye board's line: the bye id and "R I P O S A...." stand white.
  EXPECT_EQ(row(7),
            platform::padRight(
                line(5, " 10", platform::padRight("R I P O S A....", 23), "  1",
                     name23(1), true),
                80));
  EXPECT_EQ(platform::trim(w.row(22)).substr(0, 10), "CATEGORIA:");
  // PELVITRA's header stands on row 22 from column 7, where GRISALVE's is on row 23 from column 5.
  EXPECT_EQ(w.row(22).substr(6, 10), "CATEGORIA:");
  // The rule under the titles has colours of its own here; left as it stands, it would be printed
  // in 10 on 8, which shows as background 0.
  EXPECT_EQ(w.console.cell(2, 1).bg, 2);
}

TEST_F(PelvitraTest, DeclinedStillMovesTheGroupOnAndGivesTheHandOffBack) {
  w.typeKeys("N");
  EXPECT_EQ(w.run("pelvitra"), 1);
  EXPECT_EQ(currentRounds(), "52");
  // The old text was read at the start of the run, before the score groups and then the new
  // hand-off replaced it.
  EXPECT_EQ(appoggio(1), handOff);
  EXPECT_EQ(round(7), "     1-\r\n");
  EXPECT_EQ(round(12), boardRecord(10, 1, '1'));
  EXPECT_EQ(slot(1, 2), " 10N-");
}

TEST_F(PelvitraTest, NobodyLeftToRestWritesNothing) {
  for (int id = 1; id <= 4; ++id) {
    std::string p = w.record(kPlayers, 64, id);
    // Overwrites the round 1 slot with opponent 10, the bye id, so players 1 to 4 count as having
    // rested already.
    p.replace(3, 5, " 10N0");
    w.writeRecord(kPlayers, 64, id, p);
  }
  const auto before = files();
  w.typeKeys(" ");
  EXPECT_EQ(w.run("pelvitra"), 2);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(platform::trim(w.row(24)), "IMPOSSIBILE ABBINARE IL TURNO 2");
}

TEST_F(PairingProgramTest, PelvitraRefusesAnEvenGroupUnwritten) {
  PairingGroup g = newGroup(8, 5, false);
  closeRound(g, false, 1, "1X12");
  // The letter "M" passes openGroup's system check, so the refusal of the 8 players has to come
  // from a later step.
  writeTournament(g, 'M', 1);
  const auto before = files();
  w.typeKeys(" ");
  EXPECT_EQ(w.run("pelvitra"), 2);
  EXPECT_EQ(files(), before);
}

// Whole tournaments through GRISALVE on files: every round confirmed, the
// files after each run as the engine paired the same records in memory.
TEST_F(PairingProgramTest,
       GrisalveRunsOverWholeRandomTournamentsMatchTheEngine) {
  // A fixed seed repeats the same sequence of numbers on each run, so a failure can be reproduced.
  std::mt19937 rng(7);
  for (int tour = 0; tour < 6; ++tour) {
    const int n = std::uniform_int_distribution<int>(5, 60)(rng);
    PairingGroup g = newGroup(n, 7, false);
    testing::playAndCloseRound(g, false, 1, rng);
    writeTournament(g, 'S', 1);
    for (int t = 2; t <= 7; ++t) {
      // The engine pairs this copy in memory, while the program pairs the same position from the
      // files.
      PairingGroup expected = g;
      const PairingOutcome out = testing::pairNextRound(expected, false);
      // The last confirmed run left score groups in record 1, so the hand-off is renewed for each
      // round.
      w.writeRecord("APPOGGIO", 92, 1, tf::buildHandOffRecord(2, t - 1));
      // More Enters than needed: up to 60 players make 30 boards and one page turn, and a
      // second-rest message may take one more. The question ignores the spare ones.
      w.typeKeys(std::string(10, '\r') + "S");
      const int status = w.run("grisalve");
      if (out.status != PairingStatus::kPaired) {
        // When the engine finds no pairing the program must say so too, and the tournament ends
        // there, as there is no round to close.
        EXPECT_EQ(status, 2);
        break;
      }
      ASSERT_EQ(status, 0) << "n=" << n << " round " << t;
      EXPECT_EQ(readGroup(g).rounds, expected.rounds) << n << " round " << t;
      EXPECT_EQ(readGroup(g).players, expected.players) << n << " round " << t;
      for (int r = 1; r <= 24; ++r)
        EXPECT_EQ(appoggio(r), out.scoreGroups[r - 1]);
      g = expected;
      testing::playAndCloseRound(g, false, t, rng);
      // "DATI" is not rewritten: the next pass relies on the confirmed run having moved the
      // current round on, or it would pair the same round again.
      writeGroup(g);
    }
  }
}

}  // namespace
}  // namespace pairing
