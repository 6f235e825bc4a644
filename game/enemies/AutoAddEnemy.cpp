/*
 * Runs a fight as a series of turns. GetTurn points inforTurn at the current turn in the map
 * tables, CHeckTurn sets up its countdowns, and Update then counts them down, spawns, and tests
 * whether the turn is over. Three vectors indexed by group hold the spawn state, and the
 * director's child objects stand for the units still in the fight. GetTurn must run before
 * CHeckTurn and CheckNumE, since both read inforTurn.
 */
#include "game/enemies/AutoAddEnemy.h"

#include <algorithm>

#include "engine/core/Instance.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/WaveTiming.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/state/GameControl.h"

using engine::GameObject;
using engine::Vec3;

AutoAddEnemy* AutoAddEnemy::Instance() { return engine::Instance<AutoAddEnemy>::get(); }

void AutoAddEnemy::Awake() { engine::Instance<AutoAddEnemy>::ClaimLast(*this); }

void AutoAddEnemy::Start() {
  turnRun = 0;
  GetTurn();
  if (auto* gc = GameControl::Instance()) gc->HideNumE();
}

void AutoAddEnemy::Update() {
  auto* gc = GameControl::Instance();
  // Outside a fight no countdown moves and no turn can clear.
  if (!gc || !gc->isFight) return;
  CHeckTImeCooldown();
  CheckDoneTurn();
}

int AutoAddEnemy::turnCount() const {
  return ListTurnEnemy ? static_cast<int>(ListTurnEnemy->size()) : 0;
}

void AutoAddEnemy::GetTurn() {
  timeTurn = 0;
  int stored = world().services().store->GetInt(KeySave::turnEnemy, 0);
  // Past the last map the last one is replayed; the stored count of maps won is kept.
  turnMapEnemy = waves::MapToPlay(stored, static_cast<int>(ListTurninMap.size()));
  // Cleared first, so a failed lookup cannot leave pointers to the previous turn; the countdown
  // and setup methods return at once on a null inforTurn.
  ListTurnEnemy = nullptr;
  inforTurn = nullptr;
  if (turnMapEnemy < 0) {
    engine::Log().Error("No maps in the wave tables");
    turnMapEnemy = 0;
  } else {
    ListTurnEnemy = &ListTurninMap[static_cast<std::size_t>(turnMapEnemy)].listTurnEnemy;
    if (turnRun >= 0 && turnRun < turnCount())
      inforTurn = &(*ListTurnEnemy)[static_cast<std::size_t>(turnRun)];
  }
  if (auto* t = Timer.get()) t->SetInfor(turnRun + 1, turnCount());
  isAddBoss = false;
}

void AutoAddEnemy::CHeckTurn() {
  if (!inforTurn || inforTurn->listEnemy.empty()) return;
  auto draw = [this](float lo, float hi) { return world().random().Range(lo, hi); };
  for (std::size_t i = 0; i < inforTurn->listEnemy.size(); ++i) {
    turnEnemy& group = inforTurn->listEnemy[i];
    // The corrections are written into the table entry itself, so CHeckSpawAll later compares
    // against the same count of at least 1.
    if (inforTurn->timeTurn <= 0) inforTurn->timeTurn = 1;
    if (group.numEnemy <= 0) group.numEnemy = 1;
    // The three vectors grow together and never shrink. After a turn of four groups, a turn of two
    // reuses entries 0 and 1 and leaves the rest stale, so loops must stop at the turn's own group
    // count.
    if (ListTimeCooldown.size() < i + 1) {
      ListTimeCooldown.push_back(0);
      timeCoolDowns.push_back(0);
      enemiesSpawned.push_back(0);
    }
    waves::GroupTiming t = waves::PrepareGroup(inforTurn->timeTurn, group.numEnemy, draw);
    ListTimeCooldown[i] = t.period;
    timeCoolDowns[i] = t.firstCountdown;
    enemiesSpawned[i] = 0;
  }
}

void AutoAddEnemy::CHeckTImeCooldown() {
  if (!inforTurn) return;
  float dt = world().time().deltaTime();
  if (!timeCoolDowns.empty()) {
    std::size_t n = std::min(inforTurn->listEnemy.size(), timeCoolDowns.size());
    for (std::size_t i = 0; i < n; ++i) {
      const turnEnemy& group = inforTurn->listEnemy[i];
      if (enemiesSpawned[i] >= group.numEnemy) continue;
      timeCoolDowns[i] -= dt;
      if (timeCoolDowns[i] <= 0) {
        timeCoolDowns[i] = ListTimeCooldown[i];
        Vec3 pos = RandomPos();
        SpawnEnemyWithEffect(group.typeEnemy, pos, group.Level, static_cast<int>(i));
        // Marks this turn as started. After NextTurn, turnRun is ahead of oldTurn, which keeps
        // CheckDoneTurn from clearing a turn with groups before its first spawn.
        oldTurn = turnRun;
      }
    }
    timeTurn += dt;
  }
  if (timeTurn >= waves::kBossEntry && inforTurn->isBoss && !isAddBoss) {
    if (GameObject* boss = addBoss(inforTurn->turnBoss.typeBoss)) {
      if (auto* unit = boss->GetComponent<BossControl>())
        unit->SetInforHeroes(inforTurn->turnBoss.Level);
      boss->transform().SetParent(&transform());
      boss->transform().set_position(RandomPos());
    }
    // Set even when no boss came out of the pool, so the entry is tried once per turn and not on
    // each frame.
    isAddBoss = true;
  }
}

void AutoAddEnemy::SpawnEnemyWithEffect(TypeEnemy typeEnemy, Vec3 pos, int level, int index) {
  if (auto* pools = PoolSpawn::Instance()) {
    if (GameObject* ef = pools->Spawn(PoolType::EFSpawn)) ef->transform().set_position(pos);
  }
  // The routine runs on this component, which lets ClickNextTurn cancel pending spawns with
  // StopAllRoutines.
  StartRoutine(engine::Routine().Wait(waves::kSpawnDelay).Do([this, typeEnemy, pos, level, index] {
    if (GameObject* enemy = AddEnemy(typeEnemy)) {
      enemy->transform().SetParent(&transform());
      // The position comes before SetInforHeroes, because that call re-attaches the navigation
      // agent where the unit stands.
      enemy->transform().set_position(pos);
      if (auto* unit = enemy->GetComponent<EnemyControl>()) unit->SetInforHeroes(level);
    }
    // Counted only once the enemy is a child, so the turn cannot clear while its last spawn is
    // still waiting. A failed spawn counts too, or the turn could never end.
    enemiesSpawned[static_cast<std::size_t>(index)] += 1;
  }));
}

GameObject* AutoAddEnemy::AddEnemy(TypeEnemy type) {
  int t = static_cast<int>(type);
  if (t < 0 || t >= EnumCount<TypeEnemy>()) return nullptr;
  auto* pools = PoolSpawn::Instance();
  return pools ? pools->Spawn(PoolOf(type)) : nullptr;
}

GameObject* AutoAddEnemy::addBoss(TypeBoss type) {
  int t = static_cast<int>(type);
  if (t < 0 || t >= EnumCount<TypeBoss>()) return nullptr;
  auto* pools = PoolSpawn::Instance();
  return pools ? pools->Spawn(PoolOf(type)) : nullptr;
}

bool AutoAddEnemy::CHeckSpawAll() const {
  if (!inforTurn) return true;
  for (std::size_t i = 0; i < inforTurn->listEnemy.size(); ++i)
    if (i >= enemiesSpawned.size() || enemiesSpawned[i] < inforTurn->listEnemy[i].numEnemy)
      return false;
  return true;
}

void AutoAddEnemy::CheckDoneTurn() {
  auto* gc = GameControl::Instance();
  if (!gc || !gc->isFight || !inforTurn) return;
  // A turn without groups never starts a spawn; it clears once its boss has entered.
  bool started =
      oldTurn == turnRun || (inforTurn->listEnemy.empty() && (!inforTurn->isBoss || isAddBoss));
  if (!started || transform().childCount() > 0 || !CHeckSpawAll()) return;
  // With three turns, turnRun 0 and 1 lead on to the next turn, and 2 completes the map.
  if (turnRun < turnCount() - 1) {
    engine::Log().Info("Turn Done  .................");
    gc->WaveDone();
    // The index must move first: GetTurn looks up inforTurn by turnRun, and the two calls after it
    // work on that new turn.
    NextTurn();
    GetTurn();
    CHeckTurn();
    CheckNumE();
  } else {
    engine::Log().Info("Map Done  .................");
    auto* store = world().services().store;
    // The count of maps won is read again from the store, because turnMapEnemy may hold the
    // replayed last map instead.
    int won = store->GetInt(KeySave::turnEnemy, 0) + 1;
    store->SetInt(KeySave::turnEnemy, won);
    store->Save();
    turnMapEnemy = won;
    gc->ShowWin();
  }
}

void AutoAddEnemy::NextTurn() {
  turnRun += 1;
  if (auto* t = Timer.get()) t->SetInfor(turnRun + 1, turnCount());
}

void AutoAddEnemy::CheckNumE() {
  auto* gc = GameControl::Instance();
  if (!gc || !inforTurn) return;
  gc->SetNumE(inforTurn->TotalEnemy + (inforTurn->isBoss ? 1 : 0));
  gc->ShowNumE();
}

Vec3 AutoAddEnemy::RandomPos() {
  Vec3 house = HouseEnemy ? HouseEnemy->transform().position() : Vec3{};
  return waves::SpawnPoint(house, world().random().insideUnitCircle());
}

void AutoAddEnemy::ClickNextTurn() {
  // Spawns still under way belong to the earlier fight.
  StopAllRoutines();
  // Detaching shrinks the child list, so index 0 is a new child on each pass; without the detach
  // this loop would not end.
  while (transform().childCount() > 0) {
    GameObject& child = transform().GetChild(0).gameObject();
    child.SetActive(false);
    child.transform().SetParent(nullptr);
  }
  GetTurn();
  oldTurn = turnRun;
  CHeckTurn();
  CheckNumE();
}

void AutoAddEnemy::AutoStartGame() {
  GetTurn();
  oldTurn = 0;
  turnRun = 0;
  CHeckTurn();
  CheckNumE();
}
