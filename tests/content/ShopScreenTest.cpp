// The shop in the home scene as a player meets it by pointer: the pack being paid reads on
// the deposit panel, and the open shop keeps the home screen behind it from being pressed.

#include "content/StoreLayout.h"
#include "engine/ui/EventSystem.h"
#include "game/state/GameControl.h"
#include "tests/game/HomeFixture.h"
#include "tests/store/StoreTestSupport.h"

namespace {
using namespace engine;

constexpr const char* kPack = "StoreCanvas/DepositInfoUI/No_Main/Info/Pack/Value";
constexpr const char* kPrice = "StoreCanvas/DepositInfoUI/No_Main/Info/Amount/Value";

struct ShopScreen : HomeFixture {
  void SetUp() override {
    HomeFixture::SetUp();
    grimward::SetStoreSettings(storetest::TestSettings());
    Boot();
    events().screenSize = {1280, 720};
    events().LayoutCanvases();
  }
  void TearDown() override {
    world.reset();
    grimward::SetStoreSettings(std::nullopt);
  }
  EventSystem& events() { return EventSystem::Of(*world); }
  Vec2 Centre(const std::string& path) {
    events().LayoutCanvases();
    Vec3 at = Obj(path).transform().position();
    return {at.x, at.y};
  }
  // A press and release where the object is, as a finger or the mouse gives them.
  void Tap(Vec2 at) {
    events().PointerDown(0, at);
    events().PointerUp(0, at);
    Step();
  }
  void Tap(const std::string& path) { Tap(Centre(path)); }
  bool Active(const std::string& path) { return Obj(path).activeInHierarchy(); }
};

TEST_F(ShopScreen, TheDepositPanelNamesThePackBeingPaidAsAPlayerReadsIt) {
  struct Case {
    int pack;
    const char *reads, *price;
  } cases[] = {{104, "1000 gems", "$100"}, {1, "600 gold", "$5"}, {106, "5000 gems", "$500"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pack);
    Tap("Canvas/PanelButtonMenu/Shop");
    ASSERT_TRUE(Active("Canvas/PanelShop"));
    Tap("Canvas/PanelShop/Items/ShopItem" + std::to_string(c.pack));
    ASSERT_TRUE(Active("StoreCanvas/DepositInfoUI"));
    EXPECT_TRUE(Active(kPack));
    EXPECT_EQ(Text(kPack), c.reads);
    EXPECT_EQ(Text(kPrice), c.price);
    Tap("StoreCanvas/DepositInfoUI/No_Main/OnClose");
    EXPECT_FALSE(Active("StoreCanvas/DepositInfoUI"));
    Tap("Canvas/PanelShop/BtClose");
    EXPECT_FALSE(Active("Canvas/PanelShop"));
  }
}

TEST_F(ShopScreen, TheOpenShopTakesThePressesAroundItUntilItCloses) {
  const char* homeButtons[] = {"Canvas/PanelButtonMenu/Play", "Canvas/PanelButtonMenu/Heroes",
                               "Canvas/PanelButtonMenu/Settings"};
  for (const char* b : homeButtons) EXPECT_EQ(events().HitTest(Centre(b)), &Obj(b)) << b;

  Tap("Canvas/PanelButtonMenu/Shop");
  ASSERT_TRUE(Active("Canvas/PanelShop"));
  for (const char* b : homeButtons) EXPECT_EQ(events().HitTest(Centre(b)), nullptr) << b;
  // Pressed anyway: nothing behind the shop starts or opens.
  Vec2 play = Centre("Canvas/PanelButtonMenu/Play");
  Vec2 heroes = Centre("Canvas/PanelButtonMenu/Heroes");
  Tap(play);
  Tap(heroes);
  EXPECT_FALSE(GameControl::Instance()->isFight);
  EXPECT_FALSE(Active("Canvas/PanelHeroes"));
  EXPECT_TRUE(Active("Canvas/PanelShop"));
  // The shop's own widgets are still reached.
  for (const char* own : {"Canvas/PanelShop/Items/ShopItem3", "Canvas/PanelShop/BtClose"})
    EXPECT_EQ(events().HitTest(Centre(own)), &Obj(own)) << own;

  Tap("Canvas/PanelShop/BtClose");
  ASSERT_FALSE(Active("Canvas/PanelShop"));
  for (const char* b : homeButtons) EXPECT_EQ(events().HitTest(Centre(b)), &Obj(b)) << b;
  Tap(heroes);
  EXPECT_TRUE(Active("Canvas/PanelHeroes"));
}

}  // namespace
