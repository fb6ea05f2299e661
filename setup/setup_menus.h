// The set-up items that stand on the player file and the group slots, reached
// from the menus of the set-up program.
#ifndef SORVENTI_SETUP_SETUP_MENUS_H_
#define SORVENTI_SETUP_SETUP_MENUS_H_

#include <string_view>

namespace setup {

class Borventa;

// What the category and rating-group menus say when no tournament is open
// (the data menu words it without the blanks).
inline constexpr std::string_view kGroupMenusNotOpenMessage =
    "* File TORNEO NON APERTO. Eseguire scelta 6 !! *";

// Data menu item 5 "VIDEO E STAMPA GIOCATORI".
void showPlayerList(Borventa& borventa);
// Data menu item 6 "VIDEO STAMPA IN OR.ALFABET.".
void showAlphabeticalList(Borventa& borventa);
// Main-menu item 2 "ELABORAZIONE CATEGORIE": the category menu.
void runCategoryMenu(Borventa& borventa);
// Main-menu item 3 "ELABORAZIONE GRUPPI ELO ": the rating-group menu.
void runEloGroupMenu(Borventa& borventa);
// Main-menu item 7 "REGISTRA ELO DOPO TORNEO".
void registerRatingsAfterTournament(Borventa& borventa);
// Main-menu item 8 "ARBITRI DEL TORNEO      ".
void editTournamentArbiters(Borventa& borventa);

}  // namespace setup

#endif  // SORVENTI_SETUP_SETUP_MENUS_H_
