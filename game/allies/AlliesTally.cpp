/*
 * Hands out one function-local tally, shared by every caller in the process.
 */
#include "game/allies/AlliesTally.h"

namespace allies {

Tally& SceneTally() {
  static Tally tally;
  return tally;
}

}  // namespace allies
