// The form engine: walking the fields with Enter and the arrows, and the
// values each field proposes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/test_world.h"
#include "platform/text.h"
#include "setup/borventa.h"

namespace setup {
namespace {

using platform::testing::down;
using platform::testing::up;

class FormsTest : public ::testing::Test {
 protected:
  FormsTest() : b(w.platform) { b.screen.initCommonConstants(); }

  void tournamentForm() {
    b.readFormHeader(1);
    b.initFormValues();
  }
  void playerForm() {
    b.readFormHeader(6);
    b.initFormValues();
  }

  platform::testing::TestWorld w{"BORVENTA"};
  Borventa b;
};

TEST_F(FormsTest, FreshTournamentFormProposesTodaysDate) {
  tournamentForm();
  EXPECT_EQ(b.formValues[3], "________");
  w.typeKeys("COPPA\rROMA\r\r");
  b.runForm();
  EXPECT_EQ(b.screen.editor.escFlag(), 0);
  EXPECT_EQ(b.formValues[1], "COPPA");
  EXPECT_EQ(b.formValues[2], "ROMA");
  EXPECT_EQ(b.formValues[3], "01011996");
  EXPECT_EQ(b.screen.editor.fieldIndex(), 4);
}

TEST_F(FormsTest, UpOnTheFirstFieldBeepsAndDownOnTheLastEndsTheForm) {
  tournamentForm();
  int beeps = w.console.beeps();
  // Up on field 1 keeps the text typed; Down into the date proposes what
  // it held (an empty field), not today's date; Down on it ends the form.
  w.typeKeys("NOME" + up() + "\rCITTA" + down() + "311295" + down());
  b.runForm();
  EXPECT_GT(w.console.beeps(), beeps);
  EXPECT_EQ(b.formValues[1], "NOME");
  EXPECT_EQ(b.formValues[2], "CITTA");
  EXPECT_EQ(b.formValues[3], "311295");
  EXPECT_EQ(b.screen.editor.escFlag(), 0);
}

TEST_F(FormsTest, EscLeavesTheFieldAndTheFollowingOnesAsTheyWere) {
  tournamentForm();
  w.typeKeys("COPPA\rRO\033");
  b.runForm();
  EXPECT_EQ(b.screen.editor.escFlag(), -1);
  EXPECT_EQ(b.formValues[1], "COPPA");
  EXPECT_EQ(b.formValues[2], std::string(26, '_'));
  EXPECT_EQ(b.formValues[3], std::string(8, '_'));
  EXPECT_EQ(b.screen.editor.fieldIndex(), 5);
}

TEST_F(FormsTest, PlayerFormProposesTheShortCodeAndTheEntryNumber) {
  playerForm();
  b.nextEntryRecord = 7;
  w.typeKeys("ROSSI\r\r\r\r\r4\r\r\r");
  b.runForm();
  EXPECT_EQ(b.formValues[11], "4");
  EXPECT_EQ(b.formValues[12], "REGG");
  EXPECT_EQ(b.formValues[13], "  7");
}

TEST_F(FormsTest, PrefilledFormTakesTheValuesInHand) {
  playerForm();
  b.nextEntryRecord = 3;
  b.formValues[6] = "ROSSI        ";
  b.formValues[9] = "   0";  // a zero card shows as an empty field
  b.formValues[10] = "1500";
  b.formValues[11] = "4";
  b.formValues[12] = "REGI";
  b.formValues[13] = " 99";
  w.typeKeys("\r\r\r\r\r\r\r\r");
  b.runFormPrefilled();
  EXPECT_EQ(b.formValues[6], "ROSSI        ");
  EXPECT_EQ(b.formValues[9], "    0");
  EXPECT_EQ(b.formValues[10], "1500");
  EXPECT_EQ(b.formValues[12], "REGG");
  EXPECT_EQ(b.formValues[13], "  3");
}

TEST_F(FormsTest, ConfirmationLoopRepeatsAfterNFromTheValuesTyped) {
  tournamentForm();
  // N: the form again with the typed values proposed; then S.
  w.typeKeys("COPPA\rROMA\r\rN\r\r\r\r\r");
  b.runConfirmationLoop("Confermi (S/N) ", false);
  EXPECT_EQ(b.confirmAnswer, "S");
  EXPECT_EQ(b.formValues[1], "COPPA");
  EXPECT_EQ(b.formValues[3], "01011996");
}

TEST_F(FormsTest, EscAtTheConfirmationEndsTheLoop) {
  tournamentForm();
  w.typeKeys("COPPA\rROMA\r\r\033");
  b.runConfirmationLoop("Confermi (S/N) ", false);
  EXPECT_EQ(b.screen.editor.escFlag(), -1);
  EXPECT_EQ(b.confirmAnswer, "-");
}

}  // namespace
}  // namespace setup
