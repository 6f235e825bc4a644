/*
 * Sets the size of each gift grid, draws where its gift lies, computes the reward and repairs a
 * loaded grid. LevelBox drives it all: GridSize bounds the valid boxes, and NextGiftRange bounds
 * the draw for the level that follows. Randomness comes only from the rng passed in.
 */
#include "game/progression/GiftRules.h"

#include <algorithm>
#include <limits>

namespace gift {

namespace {
// Level 3,000,000 × 1000 is 3,000,000,000 and comes back as the int32 maximum; a negative level
// gives 0.
std::int32_t Clamp(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

int GridSize(int level) {
  if (level >= 1 && level <= 3) return 4;
  if (level >= 4 && level <= 6) return 9;
  return 16;
}

int GridColumns(int level) {
  switch (GridSize(level)) {
    case 4:
      return 2;
    case 9:
      return 3;
    default:
      return 4;
  }
}

// For levels from 0 up this must equal GridSize(level + 1), or a gift could land outside the next
// grid.
int NextGiftRange(int level) {
  if (level <= 2) return 4;
  if (level <= 5) return 9;
  return 16;
}

std::int32_t RewardGold(int level) { return Clamp(static_cast<std::int64_t>(level) * 1000); }
std::int32_t RewardGem(int level) { return Clamp(static_cast<std::int64_t>(level) * 10); }

InforClickBox NewPlayer(engine::Random& rng) {
  InforClickBox grid;
  grid.LevelBox = 1;
  grid.idGift = rng.Range(0, 4);
  return grid;
}

void AdvanceLevel(InforClickBox& grid, engine::Random& rng) {
  // Read before LevelBox rises: leaving level 3 draws from 9 boxes, the size of the level 4 grid.
  int range = NextGiftRange(grid.LevelBox);
  grid.LevelBox =
      grid.LevelBox == std::numeric_limits<int>::max() ? grid.LevelBox : grid.LevelBox + 1;
  grid.ListClick.clear();
  grid.idGift = rng.Range(0, range);
}

bool IsOpened(const InforClickBox& grid, int box) {
  return std::find(grid.ListClick.begin(), grid.ListClick.end(), box) != grid.ListClick.end();
}

bool Repair(InforClickBox& grid, engine::Random& rng) {
  const int n = GridSize(grid.LevelBox);
  std::vector<int> kept;
  for (int box : grid.ListClick)
    if (box >= 0 && box < n && std::find(kept.begin(), kept.end(), box) == kept.end())
      kept.push_back(box);
  // Every box opened without the gift: the last one closes again to hold it.
  if (static_cast<int>(kept.size()) >= n) kept.pop_back();
  bool changed = kept != grid.ListClick;
  grid.ListClick = std::move(kept);
  // IsOpened reads ListClick, so this test has to follow the assignment of the cleaned list.
  if (grid.idGift >= 0 && grid.idGift < n && !IsOpened(grid, grid.idGift)) return changed;
  std::vector<int> closed;
  for (int box = 0; box < n; ++box)
    if (!IsOpened(grid, box)) closed.push_back(box);
  // closed has at least one entry, because kept was cut below n. With 2, 0, 3, 1 opened at level
  // 1, box 1 closes again and is the only choice.
  grid.idGift = closed[static_cast<std::size_t>(rng.Range(0, static_cast<int>(closed.size())))];
  return true;
}

}  // namespace gift
