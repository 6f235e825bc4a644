// The home screen as a player sees it: buttons where the layout puts them, their text
// drawn, colour tags in colour, pictures from the sprite set, an input field's caret, and
// the layout kept through a resize; the fight's wave and boss banners.
#include "HomeGlFixture.h"
#include "engine/ui/EventSystem.h"
#include "game/enemies/TimerEnemy.h"
#include "game/state/GameControl.h"

namespace {

using engine::Vec2;

class HomeScreen : public HomeGlTest {
 protected:
  int WhiteIn(const ScreenBox& b) { return Count(b.x0, b.y0, b.x1, b.y1, Whiteish); }
};

TEST_P(HomeScreen, TheMenuButtonsShowTheirTextOnTheirBackground) {
  Render(*home.world, 1280, 720);
  for (const char* path : {"Canvas/PanelButtonMenu/Play", "Canvas/PanelButtonMenu/Settings"}) {
    ScreenBox b = Box(*home.world, path);
    EXPECT_GT(WhiteIn(b), 30) << path << ": no text drawn";
    EXPECT_TRUE(Bluish(At(b.x0 + 4, b.y0 + 4))) << path << At(b.x0 + 4, b.y0 + 4);
  }
  ScreenBox level = Box(*home.world, "Canvas/TopBar/txtLevelPlayer");
  EXPECT_GT(WhiteIn(level), 30);
  // The middle of the screen is empty: no stray text there.
  EXPECT_EQ(Count(500, 300, 780, 420, Whiteish), 0);
}

TEST_P(HomeScreen, ColourTagsDrawInTheirColourAndPicturesComeFromTheSpriteSet) {
  auto& canvas = *home.world->Find("Canvas");
  auto& w = *home.world;
  auto& tagged = w.CreateEmpty("Tagged", &canvas.transform());
  tagged.transform().rect = engine::RectData{{}, {600, 90}, {0.5f, 0.5f}};
  tagged.transform().set_localPosition({-300, 100, 0});
  auto& label = tagged.AddComponent<engine::Label>();
  label.text = "<color=#FF2020>RED</color> <color=#20FF20>GREEN</color>";
  label.fontSize = 60;
  auto& coin = w.CreateEmpty("Coin", &canvas.transform());
  coin.transform().rect = engine::RectData{{}, {120, 120}, {0.5f, 0.5f}};
  coin.transform().set_localPosition({300, 100, 0});
  coin.AddComponent<engine::Image>().sprite = "icon_gold";
  w.Step(kDt);
  Render(w, 1280, 720);
  ScreenBox t = Box(w, "Canvas/Tagged");
  EXPECT_GT(Count(t.x0, t.y0, t.cx(), t.y1, Reddish), 40);
  EXPECT_GT(Count(t.cx(), t.y0, t.x1, t.y1, Greenish), 40);
  EXPECT_EQ(WhiteIn(t), 0);  // the tags themselves are not shown as text
  ScreenBox c = Box(w, "Canvas/Coin");
  EXPECT_TRUE(Yellowish(At(c.cx(), c.cy() + c.w() * 0.25f))) << At(c.cx(), c.cy() + c.w() * 0.25f);
  EXPECT_FALSE(Yellowish(At(c.x0 + 1, c.y0 + 1)));  // round, on a square
}

TEST_P(HomeScreen, TheJoysticksRingAndKnobAreRoundWithNothingBleedingUnderThem) {
  auto& w = *home.world;
  auto& canvas = *w.Find("Canvas");
  auto& backdrop = w.CreateEmpty("Backdrop", &canvas.transform());
  backdrop.transform().rect = engine::RectData{{}, {800, 400}, {0.5f, 0.5f}};
  backdrop.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.1f, 1};
  auto picture = [&](const char* name, const char* sprite, float x) {
    auto& go = w.CreateEmpty(name, &backdrop.transform());
    // The joystick's size, its lower edge a little above a pixel row's centre, where the
    // filtering reaches into the atlas row below.
    go.transform().rect = engine::RectData{{}, {260, 260}, {0.5f, 0.5f}};
    go.transform().set_localPosition({x, -0.35f, 0});
    go.AddComponent<engine::Image>().sprite = sprite;
  };
  picture("Ring", "joystick_base", -180);
  picture("Knob", "joystick_knob", 180);
  w.Step(kDt);
  Render(w, 1280, 720);
  ScreenBox ring = Box(w, "Canvas/Backdrop/Ring"), knob = Box(w, "Canvas/Backdrop/Knob");
  EXPECT_TRUE(Whiteish(At(ring.cx(), ring.y0 + ring.w() * 0.08f)))  // the rim
      << At(ring.cx(), ring.y0 + ring.w() * 0.08f);
  EXPECT_FALSE(Whiteish(At(ring.cx(), ring.cy())));  // an open ring, no check mark across it
  EXPECT_TRUE(Whiteish(At(knob.cx(), knob.y0 + knob.w() * 0.1f)));
  // Only the backdrop (26, 26, 26) along the lower edge, no faint line.
  auto lit = [](Rgb c) { return Brightness(c) > 110; };
  for (const ScreenBox& b : {ring, knob})
    EXPECT_EQ(Count(b.x0 + 2, b.y0, b.x1 - 2, b.y0 + 2, lit), 0) << "a line under the picture";
}

TEST_P(HomeScreen, AnInputFieldShowsItsTextAndCaret) {
  auto& w = *home.world;
  auto& go = w.CreateEmpty("Field", &w.Find("Canvas")->transform());
  go.transform().rect = engine::RectData{{}, {500, 90}, {0.5f, 0.5f}};
  auto& field = go.AddComponent<engine::InputField>();
  w.Step(kDt);
  Render(w, 1280, 720);
  ScreenBox b = Box(w, "Canvas/Field");
  auto dark = [](Rgb c) { return Brightness(c) < 120; };
  int caretOnly = Count(b.x0, b.y0, b.x1, b.y1, dark);
  EXPECT_GT(caretOnly, 10);  // the caret at the start of an empty field
  w.QueueInput([&] { field.Paste("4242 4242"); });
  w.Step(kDt);
  Render(w, 1280, 720);
  EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, dark), caretOnly * 4);
}

TEST_P(HomeScreen, APasswordFieldDrawsOneStarPerCharacterAndNeverItsText) {
  auto& w = *home.world;
  auto& go = w.CreateEmpty("Secret", &w.Find("Canvas")->transform());
  go.transform().rect = engine::RectData{{}, {500, 90}, {0.5f, 0.5f}};
  auto& field = go.AddComponent<engine::InputField>();
  field.interactable = false;  // no blinking caret between the frames compared
  ScreenBox b{};
  auto inked = [&](const std::string& text, engine::InputField::Content content) {
    w.QueueInput([&, text, content] {
      field.contentType = content;
      field.set_text(text);
    });
    w.Step(kDt);
    Render(w, 1280, 720);
    b = Box(w, "Canvas/Secret");
    return Count(b.x0, b.y0, b.x1, b.y1, [](Rgb c) { return Brightness(c) < 120; });
  };
  using C = engine::InputField::Content;
  const int stars = inked("***", C::Standard);
  const int digits = inked("123", C::Standard);
  EXPECT_GT(stars, 10);
  EXPECT_NE(stars, digits);
  EXPECT_EQ(inked("123", C::Password), stars);
}

TEST_P(HomeScreen, ResizingKeepsTheLayoutByReferenceResolutionAndScaleFactorAtTheScreensEdges) {
  for (Vec2 size : {Vec2{1280, 720}, Vec2{960, 720}, Vec2{1280, 540}, Vec2{640, 360}}) {
    Render(*home.world, static_cast<int>(size.x), static_cast<int>(size.y));
    float scale = std::min(size.x / 1920, size.y / 1080);
    ScreenBox play = Box(*home.world, "Canvas/PanelButtonMenu/Play");
    EXPECT_NEAR(play.w(), 250 * scale, 1) << size.x << "x" << size.y;
    EXPECT_GE(play.x0, 0);
    EXPECT_LE(play.x1, size.x);
    EXPECT_TRUE(Bluish(At(play.x0 + 3, play.y0 + 3))) << size.x << "x" << size.y;
    EXPECT_GT(WhiteIn(play), 5) << size.x << "x" << size.y;
    // The reference frame is fitted inside the screen and centred; the top bar keeps to the
    // screen's top edge and the menu to its bottom, whatever the shape.
    ScreenBox bar = Box(*home.world, "Canvas/TopBar");
    EXPECT_NEAR(bar.y1, size.y, 1) << size.x << "x" << size.y;
    EXPECT_NEAR(bar.cx(), size.x / 2, 1);
    EXPECT_NEAR(play.y0, 25 * scale, 1) << size.x << "x" << size.y;
  }
}

TEST_P(HomeScreen, TheTopBarsNumbersHaveTheirPicturesAndNames) {
  Render(*home.world, 1280, 720);
  ScreenBox coin = Box(*home.world, "Canvas/TopBar/icon_gold"),
            gold = Box(*home.world, "Canvas/TopBar/txtGold");
  EXPECT_LT(coin.x1, gold.cx());
  EXPECT_TRUE(Yellowish(At(coin.cx(), coin.cy() + coin.w() * 0.25f)))
      << At(coin.cx(), coin.cy() + coin.w() * 0.25f);
  ScreenBox gem = Box(*home.world, "Canvas/TopBar/icon_gem");
  EXPECT_GT(Count(gem.x0, gem.y0, gem.x1, gem.y1, [](Rgb c) { return c.b > 150; }), 20);
  EXPECT_GT(WhiteIn(Box(*home.world, "Canvas/TopBar/txtMap")), 30);  // "Map" before its number
}

TEST_P(HomeScreen, AScreenCanvasUnderAPlainObjectIsDrawnInItsSortingOrder) {
  // Two overlays under an object of the scene, not at its root: the one of the higher order
  // covers the other where they overlap and both cover the home screen's canvas.
  auto& w = *home.world;
  auto& holder = w.CreateEmpty("Holder");
  auto overlay = [&](const char* name, int order, engine::Color c, float x) {
    auto& go = w.CreateEmpty(name, &holder.transform());
    go.transform().rect = engine::RectData{};
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    auto& panel = w.CreateEmpty("Panel", &go.transform());
    panel.transform().rect = engine::RectData{{}, {400, 300}, {0.5f, 0.5f}};
    panel.transform().set_localPosition({x, 0, 0});
    panel.AddComponent<engine::Image>().color = c;
  };
  overlay("Top", 20, {0.1f, 0.9f, 0.1f, 1}, 100);
  overlay("Under", 10, {0.9f, 0.1f, 0.1f, 1}, -100);
  w.Step(kDt);
  Render(w, 1280, 720);
  ScreenBox top = Box(w, "Holder/Top/Panel"), under = Box(w, "Holder/Under/Panel");
  EXPECT_TRUE(Greenish(At(top.cx(), top.cy()))) << At(top.cx(), top.cy());  // the overlap
  EXPECT_TRUE(Reddish(At(under.x0 + 5, under.cy()))) << At(under.x0 + 5, under.cy());
  ScreenBox play = Box(w, "Canvas/PanelButtonMenu/Play");
  EXPECT_TRUE(Bluish(At(play.x0 + 4, play.y0 + 4)));  // the home screen is still there
}

TEST_P(HomeScreen, TheLastTurnShowsABossBannerWhereOtherTurnsShowTheirNumber) {
  auto& w = *home.world;
  w.QueueInput([] { GameControl::Instance()->CLickPlay(); });
  w.Step(kDt);
  auto* timer = w.Find("Canvas/PanelInforWave/TimerEnemy")->GetComponent<TimerEnemy>();
  ASSERT_NE(timer, nullptr);
  auto show = [&](int wave) {
    timer->SetInfor(wave, 3);
    Render(w, 1280, 720);
  };
  show(1);
  ScreenBox banner = Box(w, "Canvas/PanelInforWave/TimerEnemy/efWave");
  const int waveWhite = WhiteIn(banner);
  const int waveRed = Count(banner.x0, banner.y0, banner.x1, banner.y1, Reddish);
  EXPECT_GT(waveWhite, 200) << "\"Wave 1\" is not drawn";
  show(3);
  ScreenBox boss = Box(w, "Canvas/PanelInforWave/TimerEnemy/efBoss");
  EXPECT_NEAR(boss.cx(), banner.cx(), 1);
  EXPECT_NEAR(boss.cy(), banner.cy(), 1);
  EXPECT_GT(Count(boss.x0, boss.y0, boss.x1, boss.y1, Reddish), waveRed + 200)
      << "no boss caption drawn";
  for (const char* side : {"imSkullL", "imSkullR"}) {
    ScreenBox skull =
        Box(w, (std::string("Canvas/PanelInforWave/TimerEnemy/efBoss/") + side).c_str());
    EXPECT_GT(WhiteIn(skull), 30) << side;  // bone on the banner
    EXPECT_TRUE(skull.x1 <= boss.cx() - 60 || skull.x0 >= boss.cx() + 60) << side;
  }
  show(2);
  EXPECT_NEAR(WhiteIn(banner), waveWhite, waveWhite / 3) << "\"Wave 2\" is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Contexts, HomeScreen, ::testing::Values(false, true), ContextName);

}  // namespace
