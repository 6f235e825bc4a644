// A bar's opaque fills hide the back and the slower fill under them: those pixels are not
// handed to the GL at all, and the bar looks as it did when every layer was blended whole.
#include "GlFixture.h"
#include "engine/ui/Widgets.h"

namespace {

using UiCoverScreen = GlTest;

TEST_P(UiCoverScreen, ABarBlendsEachPixelOnceAndLooksTheSame) {
  engine::World w;
  auto& canvasGo = w.CreateEmpty("Canvas");
  canvasGo.transform().rect = engine::RectData{};
  canvasGo.AddComponent<engine::Canvas>();
  auto node = [&](const char* name, engine::GameObject& parent,
                  engine::Vec2 size) -> engine::GameObject& {
    auto& go = w.CreateEmpty(name, &parent.transform());
    go.transform().rect = engine::RectData{{}, size, {0.5f, 0.5f}};
    return go;
  };
  auto& bar = node("Bar", canvasGo, {160, 24});
  bar.transform().set_localScale({2, 2, 1});
  auto image = [&](const char* name, engine::Vec2 size, engine::Color c, float fill) {
    auto& img = node(name, bar, size).AddComponent<engine::Image>();
    img.color = c;
    img.filled = fill < 1;
    img.set_fillAmount(fill);
  };
  image("Back", {160, 24}, {0, 0, 0, 0.7f}, 1);
  image("Slow", {156, 20}, {1, 1, 1, 1}, 0.8f);
  image("Fill", {156, 20}, {0.9f, 0.15f, 0.1f, 1}, 0.5f);
  w.Step(1.0f / 64);
  Render(w, 640, 360);
  // Each pixel of the bar once: the back's area, where all three layers took 2.1 times it.
  engine::Vec3 lo = bar.transform().TransformPoint({-80, -12, 0}),
               hi = bar.transform().TransformPoint({80, 12, 0});
  const float back = (hi.x - lo.x) * (hi.y - lo.y);
  EXPECT_LT(renderer->stats().uiArea, back * 1.02f);
  EXPECT_GT(renderer->stats().uiArea, back * 0.98f);

  auto at = [&](float fx, float fy) {  // fractions across and up the fill's rect
    engine::Vec3 p = bar.transform().TransformPoint({-78 + 156 * fx, -10 + 20 * fy, 0});
    return At(p.x, p.y);
  };
  EXPECT_TRUE(Reddish(at(0.25f, 0.5f))) << at(0.25f, 0.5f);
  EXPECT_TRUE(Whiteish(at(0.65f, 0.5f))) << at(0.65f, 0.5f);
  // The back over the sky, beyond both fills and in the frame round them.
  const Rgb sky = At(20, 20);
  for (Rgb back : {at(0.9f, 0.5f), at(0.25f, -0.05f), at(0.25f, 1.05f), at(-0.006f, 0.5f)}) {
    EXPECT_LT(Brightness(back), Brightness(sky) / 2) << back;
    EXPECT_GT(Brightness(back), 0) << back;
  }
  EXPECT_EQ(Brightness(at(0.9f, 0.5f)), Brightness(at(0.25f, -0.05f)));
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiCoverScreen, ::testing::Values(false, true), ContextName);

}  // namespace
