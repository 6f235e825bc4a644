#pragma once
// The home scene in a fight: helpers to reach the wave director and its enemies.

#include <functional>
#include <vector>

#include "HomeFixture.h"
#include "content/data/ContentLoader.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/EnemyControl.h"
#include "game/state/GameControl.h"
#include "tests/TestData.h"

struct FightFixture : HomeFixture {
  // The tests' own content (tests/data): the home scene's pools, world layout and navmesh.
  static std::shared_ptr<const grimward::ContentSet> Data() { return test_data::Content(); }
  void Build() {
    ASSERT_NE(Data(), nullptr);
    engine::Services s;
    s.store = &store;
    s.device = &device;
    s.audio = &audio;
    world = std::make_unique<engine::World>(s, 1);
    grimward::RegisterHomeScene(*world, Data());
    world->LoadScene(grimward::kHomeScene);
  }
  void Boot() {
    Build();
    Step();
  }

  AutoAddEnemy& Director() { return *AutoAddEnemy::Instance(); }
  GameControl& Game() { return *GameControl::Instance(); }

  // The live units under the director.
  std::vector<EnemyControl*> Units() {
    std::vector<EnemyControl*> out;
    auto& t = Director().transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (auto* e = t.GetChild(i).gameObject().GetComponent<EnemyControl>()) out.push_back(e);
    return out;
  }
  // Every object of a tag that is active, anywhere in the scene.
  int ActiveWithTag(const char* tag) {
    int n = 0;
    for (auto* go : world->FindWithTag(tag))
      if (go->activeInHierarchy()) ++n;
    return n;
  }
  // The live bosses under the director.
  std::vector<BossControl*> Bosses() {
    std::vector<BossControl*> out;
    auto& t = Director().transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (auto* b = t.GetChild(i).gameObject().GetComponent<BossControl>()) out.push_back(b);
    return out;
  }
  // Kills every unit and boss that is not already dying.
  int KillAll() {
    int n = 0;
    for (auto* e : Units())
      if (!e->isDie) {
        e->GetHit(1000000, 0);
        ++n;
      }
    for (auto* b : Bosses())
      if (!b->isDie) {
        b->GetHit(1000000, 0);
        ++n;
      }
    return n;
  }
  // Steps until done() or the game time runs out; true when done() held.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // A map of n turns, each of `perTurn` enemies of one type at level 0.
  static ListTurninMap SimpleMap(int turns, int perTurn, float timeTurn = 4,
                                 TypeEnemy type = TypeEnemy::EnemyScorpling) {
    ListTurninMap m;
    for (int i = 0; i < turns; ++i) {
      ListEnemyAttack t;
      t.timeTurn = timeTurn;
      t.TotalEnemy = perTurn;
      t.listEnemy.push_back({type, perTurn, 0, ColorEnemy::Brass});
      m.listTurnEnemy.push_back(t);
    }
    return m;
  }
};
