#pragma once
// The gift boxes' fixed rules: grid sizes by level, the reward, the next grid's draw, and the
// repair of a saved grid that could never be won.

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

// The saved grid state, written as one JSON object under "NPCBoxGift".
struct InforClickBox {
  std::vector<int> ListClick;  // boxes opened on this grid without finding the gift
  int idGift = 0;
  int LevelBox = 1;

  template <class V>
  void Fields(V& v) {
    v("ListClick", ListClick);
    v("idGift", idGift);
    v("LevelBox", LevelBox);
  }
  bool operator==(const InforClickBox&) const = default;
};

namespace gift {

// Boxes of the grid at level L: 4 for 1-3, 9 for 4-6, 16 for any other level.
int GridSize(int level);
// Columns of that grid: 2, 3 or 4.
int GridColumns(int level);
// The range the gift of the grid after level L is drawn from: 4 up to 2, 9 for 3-5, else 16.
int NextGiftRange(int level);

// The gift at level L: L x 1000 gold and L x 10 gems, kept within [0, INT32_MAX].
std::int32_t RewardGold(int level);
std::int32_t RewardGem(int level);

// A new player's grid: level 1, nothing opened, the gift anywhere among the four boxes.
InforClickBox NewPlayer(engine::Random& rng);
// After the gift at the current level: the next level, nothing opened, a new gift.
void AdvanceLevel(InforClickBox& grid, engine::Random& rng);
// Makes a loaded grid winnable: opened boxes outside the grid and repeats are dropped, and a
// gift outside the grid or behind an opened box is redrawn among the closed ones. Returns
// whether anything changed.
bool Repair(InforClickBox& grid, engine::Random& rng);
bool IsOpened(const InforClickBox& grid, int box);

}  // namespace gift
