// The tournament-wide files as every program opens and reads them:
// "APPOGGIO", "NOMI" + code and "DATI" + code.
//
// A TournamentFiles is the one owner of the tournament's state: the open
// record files and the values read from them (the tournament code, the
// header, the chosen group's slot record, the entry last read). Each program
// owns one for its whole run; the files close when it is destroyed (or with
// closeAll()). The programs read those values through the accessors and
// keep no copies of them; every record of the three files is read and
// written here, by a routine that says what it does, with the record
// builders of the *_format.h headers, so the handles stay private.
//
// Errors are values: a routine given a record number out of range, or used
// while its file is not open, reads and writes nothing and returns false.
// Failures of the disk itself are the platform's run-time failures.
#ifndef SORVENTI_TOURNAMENT_FILES_TOURNAMENT_FILES_H_
#define SORVENTI_TOURNAMENT_FILES_TOURNAMENT_FILES_H_

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tournament_files/appoggio_format.h"
#include "tournament_files/dati_format.h"
#include "tournament_files/entry_format.h"
#include "tournament_files/group_positions.h"
#include "tournament_files/group_rebuild.h"
#include "tournament_files/tournament_code.h"

namespace tournament_files {

// The tournament's name, city and date as a printed heading shows them: the
// name and the city with their trailing blanks off, the date as
// "*DATA G/M/A dd/mm/yyyy*" (with `two_digit_year`, as the corrections
// program shows it, "dd/mm/yy"), and for each 40 minus its length (the
// blanks in front of it in a heading).
struct TournamentHeading {
  std::string name, city, date;
  int nameOffset = 0, cityOffset = 0, dateOffset = 0;
};

// A tournament's "NOMI" and "DATI" as they stand, read without opening
// either (nothing is created): the players entered and the slots (1..11) of
// the groups built. Nothing when neither file exists.
struct StoredTournament {
  int players = 0;
  std::vector<int> builtSlots;
};
std::optional<StoredTournament> storedTournament(const platform::WorkDir& dir,
                                                 std::string_view code);

class TournamentFiles {
 public:
  explicit TournamentFiles(platform::WorkDir& dir);
  ~TournamentFiles();
  TournamentFiles(const TournamentFiles&) = delete;
  TournamentFiles& operator=(const TournamentFiles&) = delete;

  // Opens "APPOGGIO" (record length 92), creating it empty when missing.
  void openAppoggio();
  void closeAppoggio();
  // Reads record 25 and takes its first 4 characters as the tournament code.
  // True (isTournamentOpen), when they are a valid code
  // (isValidTournamentCode); otherwise the code keeps the 4 characters
  // as read and no tournament file may be opened. Opens "APPOGGIO" first
  // when it is not open.
  bool readCurrentTournament();
  // The tournament of `code` (as the set-up's arbiter typed it) becomes the
  // one the files are opened for; open when it is a valid code.
  void chooseTournament(std::string_view code);
  // The code of readCurrentTournament or chooseTournament, as read or given
  // ("APPOGGIO" record 25 holds 4 characters).
  const std::string& tournamentCode() const { return tournamentCode_; }
  bool isTournamentOpen() const {
    return isValidTournamentCode(tournamentCode_);
  }

  // Open "NOMI" + code (80) and "DATI" + code (65) for tournamentCode().
  // False, nothing opened, when the code is not a valid code.
  // Opening "DATI" first finishes a group rebuild left half-way
  // (group_rebuild.h).
  bool openEntryFile();
  bool openDataFile();
  void closeEntryFile();
  void closeDataFile();
  // Every file of this object closed.
  void closeAll();

  // Reads record 1 of "DATI" into header(), every field as stored. False
  // when "DATI" is not open.
  bool readTournamentRecord();
  // The header of the last readTournamentRecord (empty fields before the
  // first).
  const TournamentHeader& header() const { return header_; }
  // From the values of readTournamentRecord: heading() (below).
  void formatTournamentDate(bool two_digit_year = false);
  const TournamentHeading& heading() const { return heading_; }
  // The tournament's date of readTournamentRecord, stored DDMMYYYY, as
  // "dd/mm/yyyy", or "dd/mm/yy" when `fourDigitYear` is false.
  std::string tournamentDateText(bool fourDigitYear) const;

  // The group of menu choice k (1..11): readCategoryRecord(k + 1). False
  // (no group open) for k outside 1..11 or a group that is not open.
  bool readCategoryChoice(int k);
  // Reads the CategoryRecord numbered `record` (2..12), which becomes
  // categoryRecordNumber(). When position 1 is not "T" the group is only
  // marked not open and false returned, category() kept as it was;
  // otherwise category() holds the record's fields and true is returned. A
  // built group whose prefix is not "T" + 4 of A-Z0-9 counts as not open
  // (its prefix never becomes a file name).
  bool readCategoryRecord(int record);
  // The chosen group: its slot record's number, whether it is open (its
  // last reading found it built) and its fields as stored.
  int categoryRecordNumber() const { return categoryRecordNumber_; }
  bool isGroupOpen() const { return !groupNotOpen_; }
  const CategoryFields& category() const { return category_; }

  // Reads the PlayerEntryRecord numbered `record` (1..200) into entry().
  // False, entry() a record of blanks, outside 1..200 or when "NOMI" is not
  // open.
  bool readPlayerEntry(int record);
  const PlayerEntry& entry() const { return entry_; }
  // Entry `record`'s rating as a group's summary takes it at entry: its 4
  // characters, NULs as blanks; blanks outside 1..200 or while "NOMI" is
  // not open. entry() is left as it was.
  std::string entryRatingText(int record) const;

  // Whether record `record` of "DATI" (a group's slot record,
  // kFirstCategoryRecord..kLastCategoryRecord) holds a built group; false
  // while "DATI" is not open.
  bool isGroupBuilt(int record) const;
  // The group of slot record `record` moves to round `current` of
  // `totalRounds` (the rounds and pairing programs move a group's current
  // round so); category() follows when it is the chosen group's. Nothing
  // while "DATI" is not open.
  void setGroupRounds(int record, char totalRounds, char current);
  // The hand-off of "APPOGGIO" names the group of slot record `record` and
  // round `round`, as the round program and its pairing child tell each
  // other; its other positions are kept. Nothing while "APPOGGIO" is not
  // open.
  void writeHandOff(int record, int round);

  // Whether each file is open.
  bool isAppoggioOpen() const { return appoggio_ != nullptr; }
  bool isEntryFileOpen() const { return entryFile_ != nullptr; }
  bool isDataFileOpen() const { return dataFile_ != nullptr; }

  // "APPOGGIO": the hand-off record as stored (NULs while the file is not
  // open), put back as it was by restoreHandOff when a pairing is undone;
  // the score groups of a round just paired into records 1 to 24
  // (`groups[r - 1]` into record r), one after another.
  std::string handOffRecord() const;
  void restoreHandOff(std::string_view record);
  void writeScoreGroups(
      const std::array<std::string, kScoreGroupRecords>& groups);
  // Record 25 names the tournament of `code`, or (closeCurrentTournament)
  // none; its positions 91-92 are kept. Opens "APPOGGIO" when it is not
  // open.
  void writeCurrentTournament(std::string_view code);
  void closeCurrentTournament();

  // "NOMI": player entry record k as stored; NULs while the file is not
  // open or for k outside 1..200, where writeEntryRecord writes nothing.
  std::string entryRecord(int k) const;
  void writeEntryRecord(int k, std::string_view record);
  // The new rating of the rating run into positions 73-78 of entry k (".."
  // + the rating's 4 characters), the rest of the record kept.
  void setEntryNewRating(int k, std::string_view rating);

  // "DATI": a file never written (a NUL in position 61 of record 1) gets
  // its header (blank date, "00", a blank; name and city as they stood)
  // and its eleven free slot records; a written one is left as it is.
  void startNewDataFile();
  // Whether the header says the tournament data were entered ("W" in
  // position 63), read from the file now.
  bool isTournamentDataEntered() const;
  // Record 1 from `header`.
  void writeTournamentHeader(const TournamentHeader& header);
  // A group's slot record (kFirstCategoryRecord..kLastCategoryRecord) as
  // stored, its fields when it holds a built group, and the record written
  // as given (the set-up's own group record, built with
  // buildCategoryRecord). Empty, nothing and nothing while "DATI" is not
  // open.
  std::string categorySlot(int record) const;
  std::optional<CategoryFields> builtCategory(int record) const;
  void writeCategorySlot(int record, std::string_view text);
  // The group of slot `slot` (1..11) as it stands on the disk, and a new
  // one put in its place whole (group_rebuild.h).
  GroupImage storedGroupImage(int slot) const;
  void replaceGroup(const GroupImage& image);
  // Where the built groups place each entry (group_positions.h); nothing
  // while "DATI" is not open.
  std::optional<GroupPositions> groupPositions() const;

  // The name of the chosen group's system letter ("MISTO", "ITALIANO",
  // "SVIZZERO"); any other letter leaves the name given last.
  const std::string& systemName();

 private:
  platform::WorkDir& dir_;
  std::string tournamentCode_;
  TournamentHeader header_;
  TournamentHeading heading_;
  int categoryRecordNumber_ = 0;
  bool groupNotOpen_ = true;
  CategoryFields category_;
  std::string systemName_;
  PlayerEntry entry_;
  // The open files (null while closed).
  std::unique_ptr<platform::RecordFile> appoggio_;
  std::unique_ptr<platform::RecordFile> entryFile_;
  std::unique_ptr<platform::RecordFile> dataFile_;
};

}  // namespace tournament_files

#endif  // SORVENTI_TOURNAMENT_FILES_TOURNAMENT_FILES_H_
