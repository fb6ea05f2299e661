/*
 * Turns the built groups of one tournament into a flat list of places, each paired with the entry
 * number read from its player record. The constructor does all the reading; placesOf then searches
 * that list in memory, so it doesn't see position changes written to the files afterwards.
 * setRatingAtEntry works apart from the list, on a place taken from it.
 */
#include "tournament_files/group_positions.h"

#include <memory>
#include <string>

#include "platform/text.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/group_format.h"
#include "tournament_files/record_text.h"
#include "tournament_files/tournament_code.h"

namespace tournament_files {

GroupPositions::GroupPositions(const platform::WorkDir& dir,
                               const platform::RecordFile& data_file,
                               std::string_view code) {
  // With a code that fails the check the list stays empty, and placesOf then finds no place for
  // any entry.
  if (!isValidTournamentCode(code)) return;
  for (int record = kFirstCategoryRecord; record <= kLastCategoryRecord;
       ++record) {
    const std::string bytes = data_file.read(record);
    if (!isBuiltCategory(bytes)) continue;
    const CategoryFields group = splitCategoryRecord(bytes);
    const int n = platform::intOf(group.playerCount);
    // The prefix is checked here because playerFileName expects a checked one; the bounds on n
    // limit how many records the loop below reads.
    if (!isValidCategoryPrefix(group.CategoryPrefix) || n < 1 ||
        n > kMaxGroupPlayers)
      continue;
    const std::string name = playerFileName(group.CategoryPrefix, code);
    std::unique_ptr<platform::RecordFile> players =
        platform::RecordFile::openToRead(dir, name, kPlayerRecordLength);
    if (!players) continue;
    for (int position = 1; position <= n; ++position) {
      const std::string entry =
          players->read(position).substr(kPlayerEntryOffset, kPlayerEntryWidth);
      // Slots count from 1 while their records start at 2, so record 4 gives slot 3.
      positions_.push_back(
          {{record - 1, position, platform::trimRight(group.groupName), name},
           platform::intOf(entry)});
    }
  }
}

std::vector<EntryPlace> GroupPositions::placesOf(int entry) const {
  std::vector<EntryPlace> places;
  if (entry < 1) return places;
  for (const Position& p : positions_) {
    if (p.entry == entry) places.push_back(p.place);
  }
  return places;
}

void setRatingAtEntry(const platform::WorkDir& dir, const EntryPlace& place,
                      std::string_view rating) {
  std::unique_ptr<platform::RecordFile> players =
      platform::RecordFile::open(dir, place.playerFile, kPlayerRecordLength);
  TournamentPlayerRecord record =
      splitTournamentPlayerRecord(players->read(place.position));
  // Only file positions 54-57 change: the summary starts at offset 48 and the rating at offset 5
  // within it.
  record.summary = summaryWithRating(record.summary, rating);
  players->write(place.position, buildTournamentPlayerRecord(record));
}

std::string entryInGroupMessage(int entry, const EntryPlace& place) {
  return "* GIOCATORE " + std::to_string(entry) + " GIA' NEL GRUPPO " +
         place.groupName + " POSIZIONE " + std::to_string(place.position) +
         " *";
}

}  // namespace tournament_files
