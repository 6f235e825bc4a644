// The bot's shopping at home, run in the home scene through taps and drags on its widgets.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "app/shop/ShopRunner.h"
#include "content/HomeScene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/progression/BackpackControl.h"

namespace {

using engine::Vec2;

// A finger: one pointer event a frame, as the autoplay's scripted player gives them.
class Finger : public grimward::shop::ShopHands {
 public:
  explicit Finger(engine::World& w) : w_(w) {}
  void Tap(const char* path) override {
    engine::GameObject* go = w_.Find(path);
    if (!go) return;
    Vec2 at{go->transform().position().x, go->transform().position().y};
    events_.assign({{'D', at}, {'U', at}});
  }
  void Drag(Vec2 from, Vec2 to) override {
    ++drags;
    events_.assign({{'D', from}});
    for (int i = 1; i <= 4; ++i) events_.push_back({'M', from + (to - from) * (i / 4.0f)});
    events_.push_back({'U', to});
  }
  bool tapping() const override { return !events_.empty(); }
  void WalkTo(engine::Vec3) override {}
  void StandStill() override {}
  void FreeSteer() override {}
  void Feed() {
    if (events_.empty()) return;
    auto [kind, at] = events_.front();
    events_.pop_front();
    auto& ev = engine::EventSystem::Of(w_);
    if (kind == 'D') ev.PointerDown(1, at);
    if (kind == 'M') ev.PointerMove(1, at);
    if (kind == 'U') ev.PointerUp(1, at);
  }
  int drags = 0;

 private:
  engine::World& w_;
  std::deque<std::pair<char, Vec2>> events_;
};

class HomeShopping : public ::testing::Test {
 protected:
  void SetUp() override {
    store.SetInt("Tutorial", 5);
    engine::Services s;
    s.store = &store;
    world = std::make_unique<engine::World>(s, 3);
    engine::EventSystem::Of(*world).screenSize = {1920, 1080};
    grimward::RegisterHomeScene(*world);
    world->LoadScene(grimward::kHomeScene);
    Frame();
    Frame();
  }
  void Frame() {
    engine::EventSystem::Of(*world).LayoutCanvases();
    if (finger) finger->Feed();
    world->Step(1.0f / 60.0f);
  }

  engine::MemorySettingsStore store;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<Finger> finger;
};

// Seventeen pieces sort before the one worth wearing (level first, then id, both descending),
// more than the grid's window shows: the bot drags the grid to reach its cell.
TEST_F(HomeShopping, APieceBelowTheGridsFirstScreenIsReachedByDraggingTheGrid) {
  auto* bp = BackpackControl::Instance();
  ASSERT_TRUE(bp);
  // The gun of the most damage, and an item of another slot to fill the backpack with.
  int gun = -1, other = -1;
  for (const DataItem& d : bp->dataDefault) {
    if (d.type == typeItem::Gun &&
        (gun < 0 || d.stats.Damage > bp->dataDefault[static_cast<std::size_t>(gun)].stats.Damage))
      gun = d.idItem;
    if (d.type != typeItem::Gun && other < 0) other = d.idItem;
  }
  ASSERT_GE(gun, 0);
  ASSERT_GE(other, 0);
  ASSERT_GT(bp->dataDefault[static_cast<std::size_t>(gun)].stats.Damage, 0);
  auto piece = [&](int id, int lv) {
    static std::uint64_t serial = 1000;
    ReadDataItem p = backpack::NewPiece(bp->dataDefault[static_cast<std::size_t>(id)], id, lv);
    p.serial = ++serial;
    return p;
  };
  // Worn: no gun, the other item at level 20. In the backpack: two weaker copies of the worn
  // item at each level from 12 to 19 and one more at 11 (kept for merges, never worn or sold),
  // then the gun at level 1, which the empty gun slot takes.
  bp->ListDataItemUsed = {piece(other, 20)};
  bp->ListDataItemBuy.clear();
  for (int lv = 12; lv <= 19; ++lv)
    bp->ListDataItemBuy.insert(bp->ListDataItemBuy.end(), {piece(other, lv), piece(other, lv)});
  bp->ListDataItemBuy.push_back(piece(other, 11));
  bp->ListDataItemBuy.push_back(piece(gun, 1));
  bp->Arrange();
  ASSERT_EQ(bp->ListDataItemBuy.back().idItem, gun);

  finger = std::make_unique<Finger>(*world);
  grimward::shop::ShopRunner runner(*world, *finger, grimward::shop::ShopPolicy::basic);
  runner.Begin(grimward::shop::Phase::Home);
  for (int i = 0; i < 60 * 60 && runner.busy(); ++i) {
    runner.Frame();
    Frame();
  }
  EXPECT_FALSE(runner.busy());
  std::vector<grimward::shop::ShopChoice> bought = runner.TakeBought();
  ASSERT_FALSE(bought.empty());
  EXPECT_EQ(bought[0].station, "backpack");
  EXPECT_EQ(bought[0].action, "equip");
  EXPECT_EQ(bought[0].target, gun);
  EXPECT_GE(finger->drags, 1) << "the gun's cell was out of the window";
  bool worn = false;
  for (const ReadDataItem& p : bp->ListDataItemUsed) worn = worn || p.idItem == gun;
  EXPECT_TRUE(worn);
  EXPECT_EQ(bp->ListDataItemBuy.size(), 17u) << "copies of the worn item are kept";
}

}  // namespace
