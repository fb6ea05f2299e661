#include "setup/borventa.h"

#include "setup/setup_menus.h"

namespace setup {

Borventa::Borventa(platform::Platform& platform)
    : plat(platform),
      scr(platform, screen_input::styleFor(screen_input::Program::kBorventa)),
      tf(platform.files) {}

Borventa::~Borventa() = default;

int runBorventa(platform::Platform& platform) {
  Borventa borventa(platform);
  borventa.startSetupProgram();
  return 0;
}

void Borventa::startSetupProgram() {}
void Borventa::runSetupMain() {}
void Borventa::initCategoryTables() {}
void Borventa::askTournamentExtension() {}
void Borventa::openTournamentFiles() {}
void Borventa::closeAllFiles() {}
void Borventa::fillMainMenu() {}
void Borventa::fillDataMenu() {}
void Borventa::fillCategoryProcessingMenu() {}
void Borventa::fillEloGroupMenu() {}
void Borventa::paintMenuAndChoose() {}
void Borventa::closeTournament() {}
void Borventa::openNewTournament() {}
void Borventa::loadRoundProgram() { plat.replaceWith("calmiret"); }
void Borventa::createSurnameFile() {}
void Borventa::askAutomaticDraw() {}
void Borventa::showClock() {}
void Borventa::clearLowerArea() {}
bool Borventa::requireOpenTournament() { return tournamentOpen; }
void Borventa::showEndScreen() {}
void Borventa::runDataMenu() {}
void Borventa::enterTournamentData() {}
void Borventa::modifyTournamentData() {}
void Borventa::modifyOrDeletePlayer() {}
void Borventa::modifyPlayer(int) {}
void Borventa::compactPlayerRecords() {}
void Borventa::loadArchiveProgram() { plat.replaceWith("dudozodi"); }
void Borventa::loadCorrectionsProgram() { plat.replaceWith("fendolis"); }
bool Borventa::anyGroupBuilt() { return false; }
void Borventa::enterPlayers() {}
void Borventa::enterPlayerManually() {}
void Borventa::findPlayerByCard(int) {}
void Borventa::findPlayerBySurname(const std::string&) {}
void Borventa::showArchivePlayer(const std::string&) {}
void Borventa::correctPlayerForm() {}
void Borventa::showRecordToEnter() {}
void Borventa::showCategoryCounters() {}
void Borventa::showPlayersEnteredCount() {}
void Borventa::showLastPlayerEntered() {}
void Borventa::showPlayerForm() {}
std::string Borventa::readEntry(int) { return std::string(80, '\0'); }
void Borventa::writeEntry(int, const std::string&) {}
int Borventa::readPlayerCount() { return 0; }
void Borventa::writePlayerCount() {}
void Borventa::readFormHeader(int) {}
void Borventa::initFormValues() {}
void Borventa::runForm() {}
void Borventa::runFormPrefilled() {}
void Borventa::runConfirmationLoop(std::string_view, bool, FormEngine, int) {}
bool Borventa::buildGroup() { return false; }
bool Borventa::checkGroupInputs() { return false; }
void Borventa::loadGroupSlice() {}
void Borventa::drawPlayerOrder() {}
void Borventa::keepPlayerOrder() {}
void Borventa::createTournamentFiles() {}
void Borventa::askRoundsAndSystem() {}
void Borventa::writePairingRecord(platform::RecordFile&, int,
                                  const std::string&, const std::string&) {}
int Borventa::entryPlayerCountOf(const std::string&) const { return 0; }
void Borventa::writeCurrentTournament() {}
void Borventa::showArchiveHeader(const std::string&) {}

// Stands in until the category tournaments define the sort.
[[gnu::weak]] void sortByCategory(Borventa&) {}

}  // namespace setup
