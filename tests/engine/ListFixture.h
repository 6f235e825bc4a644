#pragma once
// A list longer than its window, for tests of scrolling (the engine's and the bot's).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

namespace engine {

// At 1920 x 1080 the canvas scale is 1 and canvas (0, 0) is screen (960, 540). The window is
// 400 x 300 around the centre (screen y 390..690); ten 100-high rows, each a button.
struct ListFixture : ::testing::Test {
  World world;
  EventSystem& events = EventSystem::Of(world);
  ScrollView* list = nullptr;
  std::vector<GameObject*> rows;
  std::vector<int> clicks = std::vector<int>(10, 0);

  void SetUp() override {
    GameObject& canvas = world.CreateEmpty("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& window = world.CreateEmpty("Window", &canvas.transform());
    window.transform().rect = RectData{{}, {400, 300}, {0.5f, 0.5f}};
    list = &window.AddComponent<ScrollView>();
    GameObject& content = world.CreateEmpty("Content", &window.transform());
    content.transform().rect = RectData{{}, {400, 300}, {0.5f, 0.5f}};
    auto& grid = content.AddComponent<GridLayout>();
    grid.cellSize = {400, 100};
    list->content = content.ref();
    for (int i = 0; i < 10; ++i) {
      GameObject& row = world.CreateEmpty("Row" + std::to_string(i), &content.transform());
      row.AddComponent<Image>();
      row.AddComponent<Button>().onClick.Add([this, i] { ++clicks[static_cast<std::size_t>(i)]; });
      rows.push_back(&row);
    }
    events.LayoutCanvases();
  }
  float ScreenY(int row) { return rows[static_cast<std::size_t>(row)]->transform().position().y; }
  void Frame() {
    world.Step(1.0f / 64);
    events.LayoutCanvases();
  }
};

}  // namespace engine
