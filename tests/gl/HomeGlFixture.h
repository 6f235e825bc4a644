#pragma once
// The headless home scene drawn through a real GL context, and where its widgets land on
// the screen.

#include "../game/HomeFixture.h"
#include "GlFixture.h"

struct ScreenBox {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  float cx() const { return (x0 + x1) / 2; }
  float cy() const { return (y0 + y1) / 2; }
};

// Where a laid-out widget is on the screen (bottom-left origin).
inline ScreenBox Box(const engine::Transform& t) {
  const auto& r = *t.rect;
  engine::Vec3 a = t.TransformPoint({-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, 0});
  engine::Vec3 b = t.TransformPoint({(1 - r.pivot.x) * r.size.x, (1 - r.pivot.y) * r.size.y, 0});
  return {a.x, a.y, b.x, b.y};
}
inline ScreenBox Box(engine::World& world, const char* path) {
  return Box(world.Find(path)->transform());
}

// Two boxes that share more than an edge; one box within another.
inline bool BoxesOverlap(const ScreenBox& a, const ScreenBox& b) {
  return a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
}
inline bool BoxInside(const ScreenBox& in, const ScreenBox& out) {
  return in.x0 >= out.x0 - 0.5f && in.x1 <= out.x1 + 0.5f && in.y0 >= out.y0 - 0.5f &&
         in.y1 <= out.y1 + 0.5f;
}

class HomeGlTest : public GlTest {
 protected:
  struct Home : HomeFixture {
    void TestBody() override {}
  } home;

  void SetUp() override {
    GlTest::SetUp();
    home.SetUp();
    home.Boot();
  }
  // One frame of the scene, then drawn at this size.
  void Frame(int w = 1280, int h = 720) {
    home.Step();
    Render(*home.world, w, h);
  }
};
