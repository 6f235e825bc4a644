// The settings panel's screen-shake switch: off on a new save, a click turns it on and saves
// it with the other settings, a second click turns it off again, and the caption says which.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "game/foundation/KeySave.h"

namespace {

struct ShakeSetting : HomeFixture {
  const std::string& Caption() { return Get<engine::Label>("Canvas/PanelSettings/BtShake").text; }
};

TEST_F(ShakeSetting, OffUntilTurnedOnAndSavedAtEachTurn) {
  Boot();
  Click("Canvas/PanelButtonMenu/Settings");
  Step();  // the panel's first frame hooks its switch
  EXPECT_EQ(Caption(), "Screen shake: Off");
  EXPECT_EQ(store.GetInt(KeySave::KeyShake, -1), -1) << "nothing stored on a new save";
  const std::size_t saves = store.saves.size();
  Click("Canvas/PanelSettings/BtShake");
  EXPECT_EQ(Caption(), "Screen shake: On");
  EXPECT_EQ(store.Durable(KeySave::KeyShake), "1");
  EXPECT_EQ(store.saves.size(), saves + 1) << "one save a turn";
  Click("Canvas/PanelSettings/BtShake");
  EXPECT_EQ(Caption(), "Screen shake: Off");
  EXPECT_EQ(store.Durable(KeySave::KeyShake), "0");
  // A save that has it on shows it on when the panel opens.
  store.SetInt(KeySave::KeyShake, 1);
  Obj("Canvas/PanelSettings").SetActive(false);
  Click("Canvas/PanelButtonMenu/Settings");
  EXPECT_EQ(Caption(), "Screen shake: On");
}

}  // namespace
