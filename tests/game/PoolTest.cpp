/*
 * Exercises object pooling together with timed self-hiding by stepping a bare world in fixed
 * frames. The fixture fills one PoolSpawn with prefabs that carry a pool type and a wait, so a
 * spawned object becomes reusable when its wait ends or when DeSpawn is called. The last test uses
 * no pool and steps components that hide or destroy their own object.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/foundation/AutoHide.h"
#include "game/foundation/PoolSpawn.h"

namespace {
using engine::GameObject;
using engine::World;
// A power of two, so frame times add up exactly in floating point: 1 s is 64 frames.
constexpr float kDt = 1.0f / 64;

engine::Prefab Hiding(PoolType type, float time) {
  return {"Pooled", true, [type, time](GameObject& root, World&) {
            auto& h = root.AddComponent<AutoHidePool>();
            h.type = type;
            h.time = time;
          }};
}

struct PoolWorld : ::testing::Test {
  World w;
  PoolSpawn* pools = nullptr;
  void SetUp() override {
    pools = &w.CreateEmpty("Pools").AddComponent<PoolSpawn>();
    // Two pools share txtHit with waits of 1 s and 9 s, so the moment an object hides shows which
    // pool served it.
    for (auto [type, time] : {std::pair{PoolType::txtHit, 1.0f}, std::pair{PoolType::HitE, 0.5f},
                              std::pair{PoolType::txtHit, 9.0f}}) {
      MPool p;
      p.type = type;
      p.prefabs = Hiding(type, time);
      pools->pools.push_back(std::move(p));
    }
  }
  void StepFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) w.Step(kDt);
  }
};

TEST_F(PoolWorld, HiddenObjectIsHandedOutAgainAndOnlyTheFirstPoolOfATypeIsUsed) {
  GameObject* a = pools->Spawn(PoolType::txtHit);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  StepFor(1.0f);
  w.Step(kDt);
  EXPECT_FALSE(a->activeInHierarchy());  // hid itself after the first pool's 1 s
  EXPECT_EQ(pools->Spawn(PoolType::txtHit), a);
  EXPECT_EQ(pools->pools[0].gameObjects.size(), 1u);
  EXPECT_TRUE(pools->pools[2].gameObjects.empty());
}

TEST_F(PoolWorld, ObjectReturnedUnderAnotherTypeGoesBackToItsOwnPool) {
  GameObject* g = pools->Spawn(PoolType::txtHit);
  // This type names pool 1, but the object came from pool 0, and the spawn below must find it
  // there.
  pools->DeSpawn(PoolType::HitE, *g);
  EXPECT_FALSE(g->activeInHierarchy());
  EXPECT_TRUE(pools->pools[1].gameObjects.empty());
  EXPECT_EQ(pools->Spawn(PoolType::txtHit), g);
}

// The object is reused at 0.5 s, so the old wait would end at 1 s and the new one ends at 1.5 s;
// the check at 1.25 s falls between them.
TEST_F(PoolWorld, HiddenEarlyByItsOwnerIsNotHiddenAgainWhenTheOldTimerWouldEnd) {
  GameObject* g = pools->Spawn(PoolType::txtHit);
  StepFor(0.25f);
  pools->DeSpawn(PoolType::txtHit, *g);  // the owner hides it early
  StepFor(0.25f);
  ASSERT_EQ(pools->Spawn(PoolType::txtHit), g);  // reused: a fresh 1 s wait starts
  StepFor(0.75f);                                // the first timer would have ended here
  EXPECT_TRUE(g->activeInHierarchy());
  StepFor(0.25f);
  w.Step(kDt);
  EXPECT_FALSE(g->activeInHierarchy());
}

TEST_F(PoolWorld, MissingPoolIsLoggedAndYieldsNothing) {
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::Log().AddSink(sink);
  EXPECT_EQ(pools->Spawn(PoolType::BossWolf), nullptr);
  GameObject& loose = w.CreateEmpty("Loose");
  pools->DeSpawn(PoolType::BossWolf, loose);
  EXPECT_TRUE(loose.activeSelf());
  engine::Log().RemoveSink(sink);
  EXPECT_TRUE(sink->Contains("Pool not exist!"));
}

TEST(SelfHiding, ZeroWaitEndsNextFrameAndDestroyRemovesTheObject) {
  World w;
  GameObject& hide = w.Instantiate(
      {"Hide", true, [](GameObject& root, World&) { root.AddComponent<AutoHideObj>().time = 0; }});
  GameObject& gone = w.Instantiate({"Gone", true, [](GameObject& root, World&) {
                                      root.AddComponent<AutoDestroy>().time = 0.5f;
                                    }});
  // The ref can still be tested after the object is destroyed, when the plain reference would
  // dangle.
  auto goneRef = gone.ref();
  EXPECT_TRUE(hide.activeSelf());
  w.Step(kDt);
  EXPECT_FALSE(hide.activeSelf());
  for (int i = 0; i < 30; ++i) w.Step(kDt);
  EXPECT_TRUE(goneRef);  // 31 frames: 0.484 s
  // Frame 32 reaches 32/64 = 0.5 s exactly.
  w.Step(kDt);
  EXPECT_FALSE(goneRef);
}

}  // namespace
