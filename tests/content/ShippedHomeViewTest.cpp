// What the home camera shows of the shipped hero and its drone: the drone hovers clear of the
// hero's head, so neither hides the other on the home screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/HomeScene.h"
#include "engine/render/Components.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "game/camera/CameraControl.h"
#include "game/hero/PlayerControl.h"
#include "tests/content/ContentFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Measures where the hero's head and the drone fall on a 1280 by 720 home screen and checks that
// the two areas stay apart and in view. Descendant finds the head by name, and AddParts walks an
// object's children and grows a ScreenRect around their projected corners. The scene has to be
// loaded and stepped until the drone rests, and the camera given its pixel size, before anything
// is measured.
struct ScreenRect {
  // Starts inside out, so the first point sets all four edges and a rectangle that received no
  // point keeps x0 above x1.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool Overlaps(const ScreenRect& o) const {
    // Strict comparison: 0 to 10 and 10 to 20 only touch, since 10 > 10 is false, and do not
    // overlap.
    return std::min(x1, o.x1) > std::max(x0, o.x0) && std::min(y1, o.y1) > std::max(y0, o.y0);
  }
};

// Every drawn part under an object, each a unit mesh in its own transform, as the camera sees
// it.
void AddParts(const engine::Camera& cam, const GameObject& go, ScreenRect& r) {
  // An inactive object ends the walk for its whole subtree.
  if (!go.activeInHierarchy()) return;
  const engine::Transform& t = go.transform();
  if (go.GetComponent<engine::MeshRenderer>())
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          // All eight corners are projected because a turned part can have any of them outermost
          // on screen.
          Vec3 s = cam.WorldToScreenPoint(t.TransformPoint({x, y, z}));
          r.x0 = std::min(r.x0, s.x), r.x1 = std::max(r.x1, s.x);
          r.y0 = std::min(r.y0, s.y), r.y1 = std::max(r.y1, s.y);
        }
  for (int i = 0; i < t.childCount(); ++i) AddParts(cam, t.GetChild(i).gameObject(), r);
}

// Searches depth first, each child's subtree before the next child. The starting object's own name
// is not tested, and null means no match.
engine::Transform* Descendant(engine::Transform& t, const std::string& name) {
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform& c = t.GetChild(i);
    if (c.gameObject().name == name) return &c;
    if (engine::Transform* found = Descendant(c, name)) return found;
  }
  return nullptr;
}

TEST(ShippedContent, AtHomeTheDroneHoversClearOfTheHerosHead) {
  auto load = grimward::LoadContent(content_test::ShippedFiles());
  ASSERT_NE(load.content, nullptr) << load.report.Text();
  engine::MemorySettingsStore store;
  store.SetInt("Tutorial", 5);
  engine::FakeDevice device;
  engine::Services s;
  s.store = &store;
  s.device = &device;
  engine::World world(s, 1);
  grimward::RegisterHomeScene(world, load.content);
  world.LoadScene(grimward::kHomeScene);
  // 256 steps of 1/64 s make 4 seconds of play.
  for (int i = 0; i < 256; ++i) world.Step(1.0f / 64);  // the drone has settled
  auto* rig = CameraControl::Instance();
  ASSERT_TRUE(rig && rig->Cam);
  engine::Camera& cam = *rig->Cam;
  cam.pixelSize = {1280, 720};
  GameObject& hero = PlayerControl::Instance()->gameObject();
  engine::Transform* head = nullptr;
  // Takes the first active child that contains a head; an active child without one leaves the
  // pointer null and the search goes on.
  for (int i = 0; i < hero.transform().childCount() && !head; ++i) {
    GameObject& model = hero.transform().GetChild(i).gameObject();
    if (model.activeSelf()) head = Descendant(model.transform(), "head");
  }
  ASSERT_NE(head, nullptr) << "the hero's model has no head part";
  ScreenRect h, d;
  AddParts(cam, head->gameObject(), h);
  AddParts(cam, *world.Find("Drone"), d);
  // Without this an undrawn drone would pass, as an inside-out rectangle overlaps nothing.
  ASSERT_LT(d.x0, d.x1) << "the drone draws nothing";
  EXPECT_FALSE(h.Overlaps(d)) << "head [" << h.x0 << "," << h.y0 << " " << h.x1 << "," << h.y1
                              << "] drone [" << d.x0 << "," << d.y0 << " " << d.x1 << "," << d.y1
                              << "]";
  for (const ScreenRect* r : {&h, &d}) {  // both in sight
    EXPECT_GT(r->x0, 0);
    EXPECT_LT(r->x1, 1280);
    EXPECT_GT(r->y0, 0);
    EXPECT_LT(r->y1, 720);
  }
}

}  // namespace
