#pragma once
// The wave director: reads the current map's turns, times each group's spawns, places the
// enemies around the enemy house, and clears a turn once every group has spawned its count
// and the director's object has no children left (each dying unit detaches itself).

#include <vector>

#include "engine/core/Object.h"
#include "game/enemies/TimerEnemy.h"
#include "game/enemies/WaveTables.h"

class AutoAddEnemy : public engine::Component {
 public:
  static AutoAddEnemy* Instance();

  engine::Ref<TimerEnemy> Timer;
  std::vector<::ListTurninMap> ListTurninMap;
  engine::Ref<engine::GameObject> HouseEnemy;
  int turnMapEnemy = 0;
  // The current map's turns and the current turn, inside ListTurninMap (null when the map
  // or turn does not exist).
  std::vector<ListEnemyAttack>* ListTurnEnemy = nullptr;
  int turnRun = 0;
  int oldTurn = -1;
  ListEnemyAttack* inforTurn = nullptr;
  float timeTurn = 0;
  std::vector<float> ListTimeCooldown;
  std::vector<float> timeCoolDowns;
  std::vector<int> enemiesSpawned;
  bool isAddBoss = false;

  void ClickNextTurn();
  void AutoStartGame();
  void GetTurn();
  void CHeckTurn();
  void CHeckTImeCooldown();
  void CheckDoneTurn();
  bool CHeckSpawAll() const;
  void NextTurn();
  void CheckNumE();
  engine::Vec3 RandomPos();
  engine::GameObject* AddEnemy(TypeEnemy type);
  engine::GameObject* addBoss(TypeBoss type);
  void SpawnEnemyWithEffect(TypeEnemy typeEnemy, engine::Vec3 pos, int level, int index);

  int turnCount() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
