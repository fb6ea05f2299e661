/*
 * Hands the prints item on to the tables menu and, for a concluded tournament, asks two
 * independent yes/no questions, the first leading to the rating calculation and the second to the
 * closing prints.
 */
#include "rounds/prints.h"

#include "rounds/calmiret.h"
#include "rounds/crosstable.h"
#include "rounds/rating_run.h"
#include "rounds/standings.h"
#include "rounds/standings_output.h"
#include "screen_input/screen.h"

namespace rounds {

void runPrintsMenu(Calmiret& c) { printTablesMenu(c); }

void runTournamentEnd(Calmiret& c) {
  c.screen.clearLines20To22();
  c.putAt(21, 30, "TORNEO CONCLUSO !!", 14);
  c.putAt(22, 25, "VUOI IL CALCOLO ELOTARVEN ? ", 15, 9);
  c.screen.setColours(10, 8);
  c.screen.prompts.askYesNo();
  if (c.screen.prompts.yesAnswer() == -1) runRatingCalculation(c);
  c.screen.clearLines20To22();
  c.putAt(22, 15, "VUOI LE OPERAZIONI DI CHIUSURA IN AUTOMATICO     ", 10);
  c.screen.prompts.askYesNo();
  // Only -1 counts as yes; declining the ratings above still leads to this question.
  if (c.screen.prompts.yesAnswer() != -1) return;
  c.screen.prompts.setPrinterFlag(-1);
  computeStandings(c);
  printProgressiveScores(c);
  printPairingsReport(c);
}

}  // namespace rounds
