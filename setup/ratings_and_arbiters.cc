#include "setup/ratings_and_arbiters.h"

#include <algorithm>

#include "platform/failure.h"
#include "platform/text.h"
#include "setup/borventa.h"
#include "setup/setup_menus.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_files.h"
#include "tournament_files/group_format.h"
#include "tournament_files/tournament_code.h"

namespace setup {

namespace archive_record = tournament_files::archive_record;
namespace {

using platform::cp437;
using platform::trimRight;

std::string codeOf(const Borventa& b) {
  return trimRight(b.tournament.tournamentCode());
}

std::string entryRecord(Borventa& b, int k) {
  return b.tournament.entryRecord(k);
}

// An item typed after "? " at (row, col), ended by Enter. An item with a
// comma is refused with a message and typed again: the file separates its
// items by commas.
std::string typeItem(Borventa& b, int row, int col) {
  screen_input::Screen& s = b.screen;
  while (true) {
    s.console().locate(row, col);
    s.console().print(platform::spaces(std::max(0, 80 - col)));
    s.console().locate(row, col);
    std::string item = s.prompts.readTypedLine();
    if (item.find(',') == std::string::npos) return item;
    s.prompts.showErrorLine(cp437("* La virgola non è ammessa !!! *"));
  }
}

// Prints a label and types the item right after it.
std::string labelAndItem(Borventa& b, int row, int col, std::string_view label,
                         int fg, int bg = screen_input::kKeep) {
  b.screen.printAt(row, col, label, fg, bg);
  return typeItem(b, row, b.screen.console().cursorCol());
}

// Starts from the stored officials, so whatever is not reached keeps its old value. The place is
// replaced even by an empty answer.
void enterAllArbiters(Borventa& b) {
  tournament_files::TournamentArbiters a = readArbitersFile(b);
  a.arbPlace = labelAndItem(b, 7, 4, "LOCALITA' TORNEO (massimo 15 car.)", 14);
  std::string match = labelAndItem(b, 7, 65, cp437("N°GARA "), 14);
  // An empty number ends the entry: the stored number, director and arbiters stay, and only the
  // place changes.
  if (!match.empty()) {
    a.arbMatchNumber = match;
    a.arbDirector = labelAndItem(b, 8, 4, "DIRETTORE DI GARA", 15);
    const int colours[] = {14, 10, 11, 12};
    for (int k = 0; k < 4; ++k) {
      a.arbReferees[k] =
          labelAndItem(b, 9 + k, 4, "ARBITRO          ", colours[k]);
      // The empty answer is already stored when the loop stops. With A1 to A4 on file, typing B1
      // and then Enter gives B1, empty, A3, A4.
      if (a.arbReferees[k].empty()) break;
    }
  }
  writeArbiters(b, a);
}

void showArbiters(Borventa& b, const tournament_files::TournamentArbiters& a) {
  screen_input::Screen& s = b.screen;
  s.clearLines7To22();
  auto show = [&](int row, std::string_view label, int labelFg,
                  const std::string& value, int valueFg, int valueBg) {
    s.printAt(row, 5, label, labelFg, 8);
    s.setColours(valueFg, valueBg);
    s.console().print(value);
    s.setColours(10, 8);
  };
  show(7, "[1] LOCALITA' TORNEO ", 10, a.arbPlace, 14, 9);
  show(9, "[2] DIRETTORE DI GARA ", 14, a.arbDirector, 15, 6);
  const int labelFg[] = {11, 12, 15, 10};
  const int valueBg[] = {13, 3, 14, 12};
  for (int k = 0; k < 4; ++k) {
    // Arbiter k stands on row 11 + 2k under number k + 3, so the four take rows 11, 13, 15 and 17
    // as items 3 to 6.
    show(11 + 2 * k, "[" + std::to_string(k + 3) + "] ARBITRO ", labelFg[k],
         a.arbReferees[k], 15, valueBg[k]);
  }
  for (int row = 20; row <= 22; ++row) {
    s.printAt(row, 2, platform::spaces(70), 12);
  }
}

// The item to correct, 0 to go back; anything else asks again.
int chooseItem(Borventa& b) {
  screen_input::Screen& s = b.screen;
  while (true) {
    s.printAt(22, 22, "SCEGLI DA 1 / 6 * 0 TORNA AL MENU'", 15, 9);
    s.setColours(10, 8);
    const int col = s.console().cursorCol();
    s.console().print(platform::spaces(std::max(0, 80 - col)));
    s.console().locate(22, col);
    const std::string typed = platform::trim(s.prompts.readTypedLine());
    if (typed.find_first_not_of("0123456789") != std::string::npos) continue;
    const int choice = typed.empty() ? 0 : platform::intOf(typed);
    if (choice >= 0 && choice <= 6) return choice;
  }
}

void correctItem(Borventa& b, tournament_files::TournamentArbiters& a,
                 int item) {
  screen_input::Screen& s = b.screen;
  // Item 1 covers two fields, place and competition number, which is how six choices reach all
  // seven items.
  if (item == 1) {
    a.arbPlace =
        labelAndItem(b, 20, 3, "LOCALITA' TORNEO ( massimo 15 caratteri)", 14);
    a.arbMatchNumber = labelAndItem(b, 20, 62, "NUMERO GARA", 14);
    return;
  }
  if (item == 2) {
    s.printAt(20, 2, "[2] DIRETTORE DI GARA ", 14);
    s.setColours(15, 7);
    s.console().print(a.arbDirector);
    s.setColours(10, 8);
    a.arbDirector = typeItem(b, 20, s.console().cursorCol());
    return;
  }
  // Relies on chooseItem letting only 3 to 6 arrive here, giving k from 0 to 3, within the four
  // arbiters and the colour tables.
  const int k = item - 3;
  const int labelFg[] = {11, 12, 15, 10};
  const int valueFg[] = {14, 10, 12, 15};
  const int valueBg[] = {10, 11, 15, 12};
  s.printAt(20, 2, "[" + std::to_string(item) + "] ARBITRO ", labelFg[k]);
  s.setColours(valueFg[k], valueBg[k]);
  s.console().print(a.arbReferees[k]);
  s.setColours(10, 8);
  a.arbReferees[k] = typeItem(b, 20, s.console().cursorCol());
}

void correctArbiters(Borventa& b) {
  while (true) {
    // Read again on each pass, so the screen shows what the file holds after the last correction.
    tournament_files::TournamentArbiters a = readArbitersFile(b);
    showArbiters(b, a);
    const int item = chooseItem(b);
    if (item == 0) return;
    correctItem(b, a, item);
    writeArbiters(b, a);
  }
}

}  // namespace

tournament_files::TournamentArbiters readArbitersFile(Borventa& b) {
  return tournament_files::parseArbiters(
      b.platform.files.readFile(tournament_files::arbitersFileName(codeOf(b)))
          .value_or(""));
}

void writeArbiters(Borventa& b,
                   const tournament_files::TournamentArbiters& arbiters) {
  const std::string code = codeOf(b);
  // Without a valid code nothing is written, and the caller is not told.
  if (!tournament_files::isValidTournamentCode(code)) return;
  if (!b.platform.files.writeFileAtomic(
          tournament_files::arbitersFileName(code),
          tournament_files::arbitersLine(arbiters))) {
    platform::failWith(b.platform.files.lastError());
  }
}

void editArbiters(Borventa& b) {
  screen_input::Screen& s = b.screen;
  s.printAt(20, 12, " DESIDERI INSERIRE TUTTO ", 10, 9);
  s.printAt(20, 37, " [S] ", 14, 10);
  s.console().color(14, 9);
  s.console().print(" OPPURE ");
  s.console().color(15, 9);
  s.console().print(" CORREGGERE ? ");
  s.console().color(12, 15);
  s.console().print(" [N] ");
  s.setColours(10, 8);
  s.prompts.askYesNo();
  if (s.prompts.yesAnswer() != 0) {
    enterAllArbiters(b);
  } else {
    correctArbiters(b);
  }
}

namespace {

// One player's card (as stored, compared by numeric value) in the archive
// image: its record number, or 0 with the error line shown.
int findArchiveElo(Borventa& b, const archive_files::ArchiveImage& image,
                   std::string_view cardText) {
  const int r = archive_files::findByCard(image, platform::intOf(cardText));
  if (r == 0) {
    b.screen.prompts.showErrorLine("numero di tessera >" +
                                   std::string(cardText) + "<non trovato!");
  }
  return r;
}

// The new rating of entry record `k` ("" when it has none).
std::string returnedRatingOf(const std::string& record) {
  return record.substr(tournament_files::kEntryReturnedRatingOffset,
                       tournament_files::kEntryReturnedRatingWidth);
}

// What says that the tournament's ratings are not final: a built group
// whose last round is not closed, or none of whose players has a new
// rating (no rating run). One line per such group; none when every group
// is finished.
std::vector<std::string> unfinishedGroups(Borventa& b) {
  namespace tf = tournament_files;
  std::vector<std::string> lines;
  if (!b.tournament.isDataFileOpen()) return lines;
  const std::string code = codeOf(b);
  bool anyGroup = false;
  for (int k = tf::kFirstCategoryRecord; k <= tf::kLastCategoryRecord; ++k) {
    const std::optional<tf::CategoryFields> built =
        b.tournament.builtCategory(k);
    if (!built) continue;
    anyGroup = true;
    const tf::CategoryFields& f = *built;
    const std::string label = "GRUPPO " + f.groupName + ": ";
    const std::string prefix = trimRight(f.CategoryPrefix);
    const std::string players = tf::playerFileName(prefix, code);
    const std::string rounds = tf::roundFileName(prefix, code);
    if (!tf::isValidCategoryPrefix(prefix) ||
        !b.platform.files.exists(players) || !b.platform.files.exists(rounds)) {
      lines.push_back(label + "FILE DEL GRUPPO MANCANTI");
      continue;
    }
    const int total = platform::intOf(f.totalRounds);
    const tf::BuiltGroupState state = tf::readBuiltGroupState(
        b.platform.files, prefix, code, platform::intOf(f.playerCount),
        platform::intOf(f.oddFlag) != 0, total);
    if (total < 1 || state.lastHeader.state != tf::kRoundClosed) {
      lines.push_back(label + "TURNO " + std::to_string(std::max(total, 0)) +
                      " NON CHIUSO (TURNO IN CORSO " +
                      trimRight(f.currentRound) + ")");
      continue;
    }
    bool rated = false;
    for (size_t k = 0; k < state.entries.size() && !rated; ++k) {
      rated = platform::intOf(
                  returnedRatingOf(entryRecord(b, state.entries[k]))) != 0;
    }
    if (!rated) lines.push_back(label + "ELO NON CALCOLATI");
  }
  if (!anyGroup) lines.push_back("NESSUN GRUPPO COSTRUITO");
  return lines;
}

// The question before anything is written, N the default; the groups that
// are not finished are shown above it.
bool confirmRatingsReturn(Borventa& b,
                          const std::vector<std::string>& unfinished) {
  screen_input::Screen& s = b.screen;
  s.clearLines7To22();
  if (!unfinished.empty()) {
    s.printAt(7, 4, "TORNEO NON CONCLUSO: GLI ELO NON SONO DEFINITIVI", 14);
    int row = 9;
    for (const std::string& line : unfinished) {
      if (row > 18) break;
      s.printAt(row++, 4, line, 15);
    }
  }
  s.printAt(20, 4, "GLI ELO NUOVI DEI GIOCATORI VANNO IN dmgioc.naz", 10);
  s.prompts.askYesNo(unfinished.empty() ? "REGISTRARE GLI ELO IN dmgioc.naz"
                                        : "REGISTRARE COMUNQUE GLI ELO");
  return s.prompts.yesAnswer() == -1;
}

}  // namespace

void registerEloAfterTournament(Borventa& b) {
  if (!confirmRatingsReturn(b, unfinishedGroups(b))) return;
  const platform::WorkDir& dir = b.platform.files;
  archive_files::ArchiveImage image =
      archive_files::ArchiveImage::load(dir, archive_record::kMasterArchive);
  const archive_files::ArchiveSignature before =
      archive_files::signatureOf(image.bytes());
  // The members found, before anything is written: the old archive is kept
  // among its backups only when a rating changes.
  std::vector<std::pair<int, std::string>> found;  // record, rating
  std::vector<archive_files::ReturnedRating> returned;
  for (int k = 1; k <= tournament_files::kMaxEntries; ++k) {
    const std::string record = entryRecord(b, k);
    const std::string card = record.substr(tournament_files::kEntryCardOffset,
                                           tournament_files::kEntryCardWidth);
    const std::string rating = returnedRatingOf(record);
    if (platform::intOf(card) == 0 || platform::intOf(rating) == 0) continue;
    // The work copy takes every returned rating whose card it holds: a
    // member inserted there and not yet rebuilt is not in the master.
    returned.push_back({platform::intOf(card), rating});
    const int r = findArchiveElo(b, image, card);
    if (r != 0) found.emplace_back(r, rating);
  }
  bool changes = false;
  for (const auto& [r, rating] : found)
    changes = changes || archive_files::withRating(image.record(r), rating) !=
                             image.record(r);
  if (changes) {
    if (!archive_files::keepBackup(dir, archive_record::kMasterBackups,
                                   image.bytes(),
                                   archive_record::kMasterArchive))
      platform::failWith(dir.lastError());
    for (const auto& [r, rating] : found)
      image.setRecord(r, archive_files::withRating(image.record(r), rating));
    if (!image.save(dir, archive_record::kMasterArchive))
      platform::failWith(dir.lastError());
  }
  // The work copy of a series of changes under way gets them too, so that
  // its rebuild never takes them back.
  const int inWorkCopy = archive_files::writeRatingsIntoWorkCopy(
      dir, returned, before, archive_files::signatureOf(image.bytes()));
  screen_input::Screen& s = b.screen;
  s.clearLines7To22();
  s.printAt(9, 4,
            "ELO REGISTRATI IN dmgioc.naz: " + std::to_string(found.size()),
            14);
  if (dir.exists(archive_record::kWorkCopy))
    s.printAt(10, 4,
              "ELO REGISTRATI ANCHE IN dmgioc.lav (MODIFICHE IN CORSO): " +
                  std::to_string(inWorkCopy),
              10);
  s.prompts.showCentredMessage("PREMERE UN TASTO", 22, true);
}

// Main-menu item 7 "REGISTRA ELO DOPO TORNEO".
void registerRatingsAfterTournament(Borventa& borventa) {
  registerEloAfterTournament(borventa);
}

// Main-menu item 8 "ARBITRI DEL TORNEO".
void editTournamentArbiters(Borventa& borventa) { editArbiters(borventa); }

}  // namespace setup
