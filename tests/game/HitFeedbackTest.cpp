/*
 * Checks the feedback a player sees in a fight: the number or word over a hit, the health bar with
 * its trailing second fill, and the life-time bar. The fixtures at the top wire a component by
 * hand in a bare World, so a test can take references away or set fills directly. Game time passes
 * through World::Step at 1/64 s a frame, so 2 s is 128 frames. The last two tests boot the home
 * scene, where the pool and BuildHealthBar supply the wiring.
 */
#include <gtest/gtest.h>

#include <string>

#include "HomeFixture.h"
#include "content/CombatHud.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hud/UIHealth.h"
#include "game/hud/UITimeLife.h"
#include "game/hud/txtHit.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::World;

struct HitText : ::testing::Test {
  World w;
  txtHit* hit = nullptr;
  engine::Label* label = nullptr;
  void SetUp() override {
    GameObject& go = w.CreateEmpty("txtHit");
    label = &go.AddComponent<engine::Label>();
    hit = &go.AddComponent<txtHit>();
    hit->txtvl = engine::RefTo(*label);
  }
};

// 0 gives white and 1 yellow; the others tried here, 2 as well as the odd -1 and 7, give red.
TEST_F(HitText, DamageNumberColourFollowsItsCriticalState) {
  const struct {
    int cr;
    Color colour;
  } cases[] = {
      {0, {1, 1, 1, 1}}, {1, {1, 0.92156863f, 0.015686275f, 1}},
      {2, {1, 0, 0, 1}}, {-1, {1, 0, 0, 1}},
      {7, {1, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    // A grey that matches no case is put back before each call, so a colour left over from the
    // previous case cannot pass.
    label->color = Color{0.2f, 0.2f, 0.2f, 0.2f};
    hit->SetVL(std::to_string(100 + c.cr), c.cr);
    EXPECT_EQ(label->text, std::to_string(100 + c.cr)) << "cr " << c.cr;
    EXPECT_EQ(label->color, c.colour) << "cr " << c.cr;
  }
}

TEST_F(HitText, MessagesKeepTheirTextAndTheColourTheCallerGives) {
  const struct {
    const char* text;
    Color colour;
    Color named;
  } cases[] = {
      {"Miss", {0, 1, 1, 1}, txtHit::kColorMiss},
      {"Shield", {0.5f, 0.5f, 0.5f, 1}, txtHit::kColorShield},
      {"+25", {0, 1, 0, 1}, txtHit::kColorHeal},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.named, c.colour) << c.text;
    hit->SetVLHealth(c.text, c.colour);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, c.colour) << c.text;
  }
}

TEST_F(HitText, WithoutALabelNothingHappens) {
  hit->txtvl = {};
  hit->SetVL("5", 1);
  hit->SetVLHealth("Miss", txtHit::kColorMiss);
  EXPECT_EQ(label->text, "");
}

// A bar as the units carry it: a panel with the two fills and the number.
struct HealthBar : ::testing::Test {
  World w;
  UIHealth* bar = nullptr;
  engine::Image *health = nullptr, *slow = nullptr;
  engine::Label* text = nullptr;
  GameObject* panel = nullptr;
  GameObject* owner = nullptr;

  void SetUp() override {
    owner = &w.CreateEmpty("Unit");
    GameObject& root = w.CreateEmpty("UIHealth", &owner->transform());
    bar = &root.AddComponent<UIHealth>();
    panel = &w.CreateEmpty("PnHealth", &root.transform());
    health = &w.CreateEmpty("sliderHealth", &panel->transform()).AddComponent<engine::Image>();
    slow = &w.CreateEmpty("sliderSlow", &panel->transform()).AddComponent<engine::Image>();
    text = &w.CreateEmpty("txtHealth", &panel->transform()).AddComponent<engine::Label>();
    bar->sliderHealth = engine::RefTo(*health);
    bar->sliderSlow = engine::RefTo(*slow);
    bar->PnHealth = panel->ref();
    bar->txtHealth = engine::RefTo(*text);
    w.Step(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step(kDt);
  }
};

TEST_F(HealthBar, SlowBarTrailsDownSlowlyCatchesUpFastAndJumpsAtFull) {
  bar->SetimHealth(50, 100);
  EXPECT_FLOAT_EQ(health->fillAmount(), 0.5f);  // the health bar drops at once
  EXPECT_FLOAT_EQ(slow->fillAmount(), 1.0f);
  Frames(64);  // one second at 0.3 per second
  EXPECT_NEAR(slow->fillAmount(), 0.7f, 1e-4);
  // Two more seconds could cover 0.6, far more than the 0.2 left, so the bar must have stopped by
  // itself.
  Frames(64 * 2);
  // It stops within 0.01 of the health bar, never below it.
  EXPECT_GE(slow->fillAmount(), 0.5f);
  EXPECT_LE(slow->fillAmount(), 0.5f + 0.01f + 0.3f * kDt);

  // Below the health bar the speed is ten times higher: 0.2 + 3 * 8/64 = 0.575, still short of
  // 0.8.
  slow->set_fillAmount(0.2f);
  bar->SetimHealth(80, 100);
  Frames(8);  // an eighth of a second at 3 per second
  EXPECT_NEAR(slow->fillAmount(), 0.575f, 1e-4);

  // No frame runs between the two calls, so 0.5 can only come from the health bar, not from the
  // slow bar's own 0.2 easing upward.
  slow->set_fillAmount(0.2f);
  bar->SetimHealth(50, 100);
  bar->SetimHealth(100, 100);
  // At full the slow bar takes the health bar's fill from before the change.
  EXPECT_FLOAT_EQ(slow->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(health->fillAmount(), 1.0f);
}

TEST_F(HealthBar, FractionIsClampedAndTheNumberShownWithoutDecimalsWhenWhole) {
  bar->isShowHealth = true;
  // fill keeps the raw ratio while the image is clamped: 150 of 100 gives fill 1.5 but an image at
  // 1, and -5 gives -0.05 with an empty image and the number 0.
  const struct {
    float health, max;
    float fillShown;
    const char* number;
  } cases[] = {
      {150, 100, 1.0f, "150"}, {25, 100, 0.25f, "25"}, {12.5f, 100, 0.125f, "12.5"},
      {0, 100, 0.0f, "0"},     {-5, 100, 0.0f, "0"},
  };
  for (const auto& c : cases) {
    bar->SetimHealth(c.health, c.max);
    EXPECT_FLOAT_EQ(health->fillAmount(), c.fillShown) << c.health;
    EXPECT_FLOAT_EQ(bar->fill, c.health / c.max) << c.health;
    EXPECT_EQ(text->text, c.number) << c.health;
  }
}

TEST_F(HealthBar, AutoHideShowsTwoSecondsAfterEachChangeAndBelowZeroHidesAtOnce) {
  bar->autoHide = true;
  bar->isShowHealth = true;
  bar->SetimHealth(90, 100);
  w.Step(kDt);
  EXPECT_TRUE(panel->activeSelf());
  Frames(126);  // 127 frames: 2 s less one frame
  EXPECT_TRUE(panel->activeSelf());
  w.Step(kDt);
  EXPECT_FALSE(panel->activeSelf());

  bar->SetimHealth(80, 100);
  w.Step(kDt);
  EXPECT_TRUE(panel->activeSelf());
  bar->SetimHealth(0, 100);  // exactly 0 is not below 0: shown as usual
  // One frame had already been counted off, so reading 2 again shows that the call restarts the
  // time.
  EXPECT_FLOAT_EQ(bar->timeShow, 2);
  EXPECT_TRUE(panel->activeSelf());
  bar->SetimHealth(-1, 100);
  EXPECT_FALSE(panel->activeSelf());  // at once, not at the next frame
  EXPECT_EQ(bar->timeShow, 0);
  w.Step(kDt);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HealthBar, WithoutAutoHideABarStaysAndAValueBelowZeroHidesOnlyANumberBar) {
  bar->SetimHealth(-1, 100);  // no number: the bar stays for its 2 s
  w.Step(kDt);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(bar->timeShow, 2);
  Frames(64 * 3);
  EXPECT_TRUE(panel->activeSelf());  // timeShow only counts down with autoHide
}

TEST_F(HealthBar, NamedBarShowsTheNameForLong) {
  bar->autoHide = true;
  bar->isShowHealth = true;
  bar->SetimHealthWithName(40, 80, "Wraith");
  EXPECT_EQ(text->text, "Wraith");
  // A thousand times the usual 2 s; the 3 s stepped below would have hidden an ordinary bar.
  EXPECT_FLOAT_EQ(bar->timeShow, 2000);
  EXPECT_FLOAT_EQ(health->fillAmount(), 0.5f);
  Frames(64 * 3);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(HealthBar, StaysUprightWhateverItsOwnerDoes) {
  owner->transform().set_eulerAngles({0, 90, 30});
  w.Step(kDt);
  engine::Quat q = bar->transform().rotation();
  // A w of 1 or -1 means no rotation, because q and -q describe the same one; hence the absolute
  // value.
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5);
}

TEST_F(HealthBar, ZeroMaximumGivesAnEmptyBarNotNaN) {
  bar->SetimHealth(0, 0);
  EXPECT_FLOAT_EQ(health->fillAmount(), 0.0f);
}

TEST_F(HealthBar, ABarWithoutItsPiecesStillCounts) {
  bar->autoHide = true;
  bar->isShowHealth = true;
  bar->sliderSlow = {};
  bar->SetimHealth(100, 100);
  bar->SetimHealth(40, 100);
  Frames(4);
  EXPECT_FLOAT_EQ(health->fillAmount(), 0.4f);
  // Second round: the slow fill is back and the other three are gone. 100 of 100 takes the jump to
  // full with no health image to read from, and -3 takes the hiding with no panel to hide.
  bar->sliderHealth = {};
  bar->sliderSlow = engine::RefTo(*slow);
  bar->PnHealth = {};
  bar->txtHealth = {};
  bar->SetimHealth(100, 100);
  bar->SetimHealth(-3, 100);
  Frames(4);
  EXPECT_FLOAT_EQ(bar->fill, -0.03f);
}

TEST(LifeBar, FillIsTheFractionClamped) {
  World w;
  GameObject& go = w.CreateEmpty("uiTime");
  auto& image = go.AddComponent<engine::Image>();
  auto& life = go.AddComponent<UITimeLife>();
  life.imTimelife = engine::RefTo(image);
  // Covers a plain ratio, both clamps (12 / 10 to 1, -3 / 10 to 0) and a zero maximum, which must
  // read as empty, not NaN.
  const struct {
    float time, max, fill;
  } cases[] = {{5, 10, 0.5f}, {12, 10, 1}, {-3, 10, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    life.SetimTime(c.time, c.max);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.fill) << c.time << "/" << c.max;
  }
}

using HitTextPool = HomeFixture;

TEST_F(HitTextPool, APooledNumberRisesFadesAndReturnsAfterItsLife) {
  Boot();
  engine::GameObject* go = PoolSpawn::Instance()->Spawn(PoolType::txtHit);
  ASSERT_NE(go, nullptr);
  go->transform().set_position({0, 1, 0});
  auto* hit = go->GetComponent<txtHit>();
  ASSERT_NE(hit, nullptr);
  hit->SetVL("1234", 2);
  auto& label = *hit->txtvl;
  EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
  Step(32);
  EXPECT_GT(go->transform().position().y, 1.5f);
  EXPECT_NEAR(label.color.a, 1 - 0.5f / 0.8f, 0.02f);
  EXPECT_EQ(label.color.r, 1);  // only the opacity fades
  // 32 + 20 = 52 frames make 0.8125 s, just past the life; 51 frames would be 0.797 s and too few.
  Step(20);
  EXPECT_FALSE(go->activeSelf());  // back in its pool after 0.8 s
  engine::GameObject* again = PoolSpawn::Instance()->Spawn(PoolType::txtHit);
  EXPECT_EQ(again, go);
  // The object comes back after fading out, so SetVL has to restore full opacity as well as the
  // colour.
  hit->SetVL("7", 0);
  EXPECT_EQ(label.color, (Color{1, 1, 1, 1}));
}

TEST_F(HitTextPool, BarsBuiltForUnitsHangOverThemOnWorldCanvases) {
  Boot();
  engine::GameObject& unit = world->CreateEmpty("Unit");
  UIHealth& bar = grimward::BuildHealthBar(*world, unit, true, false);
  auto* canvas = bar.gameObject().GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->mode, engine::Canvas::Mode::World);
  // The two flags passed to BuildHealthBar show up here in the same order: the number on, hiding
  // off.
  EXPECT_TRUE(bar.isShowHealth);
  EXPECT_FALSE(bar.autoHide);
  bar.SetimHealth(30, 60);
  Step();
  EXPECT_TRUE(bar.PnHealth->activeSelf());
  EXPECT_EQ(bar.txtHealth->text, "30");
  EXPECT_FLOAT_EQ(bar.sliderHealth->fillAmount(), 0.5f);
}

}  // namespace
