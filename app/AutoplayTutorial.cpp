/*
 * Drives the tutorial by callbacks and works out the steering for its practice fight. All state is
 * read afresh from the Tutorial, PlayerControl and GameControl singletons, so nothing is cached
 * between calls. PlayTutorial loops while TutorialRunning holds, passes the button found by
 * TutorialTap to the tap callback and leaves movement to the frame callback. Practising and
 * PracticeDirection answer when and where to steer.
 */
#include "app/AutoplayTutorial.h"

#include <cmath>

#include "app/Autoplay.h"
#include "game/enemies/EnemyTutorial.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"
#include "game/state/Tutorial.h"

namespace grimward {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kNext = "Canvas/PanelTutorial/BtNext";
constexpr float kKeepNear = 5, kKeepFar = 8;

}  // namespace

bool TutorialRunning() {
  auto* t = Tutorial::Instance();
  return t && t->_numTutorial < tutorial::kFinished;
}

// A missing GameControl counts as no fight, but a missing hero gives false.
bool Practising() {
  auto* hero = PlayerControl::Instance();
  auto* gc = GameControl::Instance();
  return TutorialRunning() && hero && hero->isControl && !(gc && gc->isFight);
}

const char* TutorialTap(engine::World& world) {
  if (!TutorialRunning()) return nullptr;
  GameObject* next = world.Find(kNext);
  return next && next->activeInHierarchy() ? kNext : nullptr;
}

std::optional<Vec2> PracticeDirection(const PlayerControl& hero) {
  auto* t = Tutorial::Instance();
  GameObject* parent = t ? t->ParentEnemyDemo.get() : nullptr;
  if (!parent) return std::nullopt;
  Vec3 p = hero.transform().position();
  const GameObject* nearest = nullptr;
  float best = 1e9f;
  for (int i = 0; i < parent->transform().childCount(); ++i) {
    const GameObject& unit = parent->transform().GetChild(i).gameObject();
    auto* e = unit.GetComponent<EnemyTutorial>();
    if (!e || e->isDie) continue;
    float d = engine::Distance(unit.transform().position(), p);
    // The strict comparison keeps the earlier child when two are equally far.
    if (d < best) best = d, nearest = &unit;
  }
  if (!nearest) return std::nullopt;
  Vec3 e = nearest->transform().position();
  Vec2 to = engine::Normalized(Vec2{e.x - p.x, e.z - p.z});
  if (best > kKeepFar) return to;
  if (best < kKeepNear) return Vec2{-to.x, -to.y};
  // Turns the direction a quarter circle. With the hero at the origin and the target at (3, 0, 4),
  // the distance is 5, which is not below kKeepNear, so (0.6, 0.8) becomes (-0.8, 0.6).
  return Vec2{-to.y, to.x};
}

std::string TutorialReportJson(const TutorialReport& r) {
  return std::string("{\"tutorial\":\"") + (r.done ? "done" : "unfinished") +
         "\",\"gameSeconds\":" + ReportNumber(r.gameSeconds) +
         ",\"kills\":" + std::to_string(r.kills) + "}";
}

std::string TutorialReportText(const TutorialReport& r) {
  return std::string("tutorial ") + (r.done ? "done" : "unfinished") + " in " +
         ReportNumber(r.gameSeconds) + " game seconds, " + std::to_string(r.kills) + " kills";
}

TutorialReport PlayTutorial(engine::World& world, const std::function<void()>& frame,
                            const std::function<void(const char*)>& tap,
                            const std::function<bool()>& tapping) {
  TutorialReport r;
  double start = world.time().timeAsDouble();
  // The limit is in game time, so frame() must advance the world's clock or an unfinished tutorial
  // never leaves the loop.
  while (TutorialRunning() && world.time().timeAsDouble() - start < kTutorialTimeLimit) {
    // A press spans several frames, so no new one starts until the last has ended.
    if (!tapping())
      if (const char* button = TutorialTap(world)) tap(button);
    frame();
  }
  r.gameSeconds = world.time().timeAsDouble() - start;
  // Asked again after the loop, so a tutorial that finishes on the frame crossing the limit still
  // counts as done.
  r.done = !TutorialRunning();
  if (auto* t = Tutorial::Instance()) r.kills = t->numEDemo;
  return r;
}

}  // namespace grimward
