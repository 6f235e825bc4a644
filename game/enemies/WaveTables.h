#pragma once
// The wave tables: every map's turns, each turn's groups and its boss. Design data read by
// the wave director; the only writes are the two corrections made when a turn is prepared.

#include <vector>

#include "game/foundation/GameTypes.h"

// One group of a turn: numEnemy enemies of one type and level, entering one after another.
struct turnEnemy {
  TypeEnemy typeEnemy = TypeEnemy::EnemyIcicle;
  int numEnemy = 0;
  int Level = 0;
  ColorEnemy Color = ColorEnemy::Brass;  // not read
};

struct turnBoss {
  TypeBoss typeBoss = TypeBoss::BossScorpion;
  int Level = 0;
};

// One turn (a wave).
struct ListEnemyAttack {
  std::vector<turnEnemy> listEnemy;
  float timeTurn = 0;   // spread of the turn; corrected to 1 when not positive
  float timeDelay = 1;  // authoring value, not read
  bool isBoss = false;
  ::turnBoss turnBoss;
  int TotalEnemy = 10;
  int MinE = 1;   // authoring value, not read
  int MaxE = 30;  // authoring value, not read
};

// One map. Only listTurnEnemy is read by the game; the rest are authoring values.
struct ListTurninMap {
  std::vector<ListEnemyAttack> listTurnEnemy;
  int numTurnEnemy = 0;
  int numTypeEnemyinTurn = 3;
  int LevelEnemy = 0;
  int MinE = 1;
  int MaxE = 10;
  int totalEnemies = 10;
  float TimeTurn = 15;
};
