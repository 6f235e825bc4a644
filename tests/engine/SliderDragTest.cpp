// A slider moved by the pointer and by key steps: the value follows the press and the drag
// along its width, within its range, and fires its change for each new value.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"

namespace {
using namespace engine;

// At 1920 x 1080 canvas (0, 0) is screen (960, 540); the slider spans screen x 760..1160.
struct SliderFixture : ::testing::Test {
  World world;
  EventSystem& events = EventSystem::Of(world);
  Slider* slider = nullptr;
  std::vector<float> told;

  void SetUp() override {
    GameObject& canvas = world.CreateEmpty("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& go = world.CreateEmpty("Volume", &canvas.transform());
    go.transform().rect = RectData{{}, {400, 40}, {0.5f, 0.5f}};
    slider = &go.AddComponent<Slider>();
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);
    slider->onValueChanged.Add([this](float v) { told.push_back(v); });
    events.LayoutCanvases();
  }
  void Frame() { world.Step(1.0f / 64); }
};

using SliderDragTest = SliderFixture;

TEST_F(SliderDragTest, ThePressSetsTheValueWhereItLandsAndTheDragCarriesItWithinTheRange) {
  events.PointerDown(0, {860, 540});  // a quarter along: 2.5, a whole number rounds up
  Frame();
  EXPECT_EQ(slider->value(), 3);
  events.PointerMove(0, {1060, 560});  // three quarters, a little off the bar: still dragging
  Frame();
  EXPECT_EQ(slider->value(), 8);
  events.PointerMove(0, {5000, 540});
  Frame();
  EXPECT_EQ(slider->value(), 10);
  events.PointerMove(0, {-5000, 900});
  events.PointerUp(0, {-5000, 900});  // let go far away: the value stays
  Frame();
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(told, (std::vector<float>{3, 8, 10, 0}));
}

TEST_F(SliderDragTest, AShowOnlySliderTakesNoPressAndKeyStepsStopAtTheEnds) {
  slider->interactable = false;  // a progress bar
  EXPECT_EQ(events.HitTest({960, 540}), nullptr);
  events.PointerDown(0, {1100, 540});
  Frame();
  EXPECT_EQ(slider->value(), 0);
  slider->interactable = true;
  slider->Step(-1);
  EXPECT_EQ(slider->value(), 0);
  for (int i = 0; i < 12; ++i) slider->Step(1);
  EXPECT_EQ(slider->value(), 10);
  Slider fine;
  fine.set_maxValue(2);
  fine.Step(1);  // not whole: a tenth of the range
  EXPECT_FLOAT_EQ(fine.value(), 0.2f);
}

TEST_F(SliderDragTest, ASliderInAListKeepsItsDragFromTheList) {
  GameObject& canvas = *world.Find("Canvas");
  GameObject& window = world.CreateEmpty("Window", &canvas.transform());
  window.transform().rect = RectData{{}, {600, 300}, {0.5f, 0.5f}};
  auto& list = window.AddComponent<ScrollView>();
  GameObject& content = world.CreateEmpty("Content", &window.transform());
  list.content = content.ref();
  world.Find("Canvas/Volume")->transform().SetParent(&content.transform(), false);
  GameObject& filler = world.CreateEmpty("Filler", &content.transform());
  filler.transform().rect = RectData{{}, {600, 900}, {0.5f, 1}};
  events.LayoutCanvases();
  ASSERT_GT(list.maxScroll(), 0);
  Vec3 at = slider->transform().position();
  events.PointerDown(0, {at.x, at.y});
  events.PointerMove(0, {at.x + 100, at.y + 100});
  Frame();
  EXPECT_EQ(list.scrollPosition(), 0) << "the list took the slider's drag";
  EXPECT_EQ(slider->value(), 8);
}

}  // namespace
