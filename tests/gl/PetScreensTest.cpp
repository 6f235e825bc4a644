// The pets' panels and a pet's shot as a player sees them: the dragon rows with their names,
// prices and coin, the eye's three lines, and a dragon bolt in flight in its colour.
#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "engine/render/Components.h"
#include "game/allies/ColBLDragon.h"
#include "game/allies/NPCBulletBot.h"
#include "game/allies/PetDragonControl.h"
#include "game/foundation/KeySave.h"
#include "game/state/GameControl.h"

namespace {

// Fills the store between the fixture's two start-up stages, so every test here begins with a
// player at level 2 and a finished tutorial step count.
class PetScreens : public HomeGlTest {
 protected:
  // Calls GlTest::SetUp directly and then does the home stages itself: the two store values must
  // be in place before Boot, because the scene starts from what the store holds at that moment.
  void SetUp() override {
    GlTest::SetUp();
    home.SetUp();
    home.store.SetInt(KeySave::LevelPlayer, 2);
    home.store.SetInt(KeySave::Tutorial, 5);
    home.Boot();
  }
  int WhiteIn(const ScreenBox& b) { return Count(b.x0, b.y0, b.x1, b.y1, Whiteish); }
};

TEST_P(PetScreens, TheDragonPanelShowsEachRowsNamePriceAndCoin) {
  auto* gc = GameControl::Instance();
  // The call is queued as input and taken up by the Frame below, so the panel is open by the time
  // pixels are read.
  home.world->QueueInput([gc] { gc->ShowNPCDragon(); });
  Frame();
  if (!gles()) Shot("panel-dragons", 1280, 720);
  for (int i = 0; i < 4; ++i) {
    std::string row = "Canvas/PanelNPCDragon/ListDragon/Content/Row" + std::to_string(i);
    ScreenBox name = Box(*home.world, (row + "/txtName").c_str());
    // The names are counted by brightness, not by Whiteish, so a coloured name passes as well.
    EXPECT_GT(Count(name.x0, name.y0, name.x1, name.y1, [](Rgb c) { return Brightness(c) > 150; }),
              20)
        << row << ": no name drawn";
    ScreenBox price = Box(*home.world, (row + "/btUnlock/txtCoinUnlock").c_str());
    EXPECT_GT(WhiteIn(price), 10) << row << ": no unlock price";
    ScreenBox coin = Box(*home.world, (row + "/btUnlock/imCoin").c_str());
    // Sampled halfway between the coin's centre and its top edge, so the result does not rest on
    // what is drawn in the very middle.
    EXPECT_TRUE(Yellowish(At(coin.cx(), coin.cy() + coin.h() * 0.25f)))
        << row << At(coin.cx(), coin.cy());
  }
}

TEST_P(PetScreens, TheEyePanelShowsItsThreeLinesWithTheirPrices) {
  auto* gc = GameControl::Instance();
  home.world->QueueInput([gc] { gc->ShowNPCEyed(); });
  Frame();
  if (!gles()) Shot("panel-eye", 1280, 720);
  for (const char* key : {"Energy", "Damage", "Recovery"}) {
    std::string row = std::string("Canvas/PanelNPCEyed/Row") + key;
    // The key completes three object names: "Energy" leads to RowEnergy, txtInforEnergy and
    // btUpEnergy.
    ScreenBox info = Box(*home.world, (row + "/txtInfor" + key).c_str());
    EXPECT_GT(WhiteIn(info), 20) << row;
    ScreenBox bt = Box(*home.world, (row + "/btUp" + key).c_str());
    EXPECT_GT(WhiteIn(bt), 20) << row << ": the button's caption and price";
  }
}

TEST_P(PetScreens, ADragonBoltInFlightShowsInItsColour) {
  auto& w = *home.world;
  NPCBulletBot* station = NPCBulletBot::Instance();
  ASSERT_NE(station, nullptr);
  PetDragonControl& pet = *station->ListDragon[1];  // Red
  engine::Camera* cam = nullptr;
  // The rig's camera is preferred; the one at the root is taken only if the first path gave none.
  for (auto* go : {w.Find("CameraRig/MainCamera"), w.Find("MainCamera")})
    if (go && !cam) cam = go->GetComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  engine::GameObject* bolt = pet.getBLDragon();
  ASSERT_NE(bolt, nullptr);
  // The bolt gets its pet, colour and place while it is still switched off, so it is fully set
  // when it becomes active.
  bolt->GetComponent<ColBLDragon>()->SetInforBL(&pet, typeDragon::Red, 1);
  // In the air beside the hero, where the camera looks.
  engine::Vec3 at = w.Find("Hero")->transform().position() + engine::Vec3{2, 1.5f, 0};
  bolt->transform().set_position(at);
  bolt->SetActive(true);
  Frame();
  if (!gles()) Shot("dragon-bolt", 1280, 720);
  EXPECT_TRUE(Reddish(AtWorld(*cam, at)) || Yellowish(AtWorld(*cam, at))) << AtWorld(*cam, at);
  // Still active after the frame, so the pixel above belongs to a bolt in flight.
  EXPECT_TRUE(bolt->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Contexts, PetScreens, ::testing::Values(false, true), ContextName);

}  // namespace
