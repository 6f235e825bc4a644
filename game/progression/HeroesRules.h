#pragma once
// The heroes roster's rules as plain functions: the stats text of the panel, and how a loaded
// "DataHeroes" list is joined to the hero models.

#include <string>
#include <vector>

#include "game/hero/InforHeroes.h"

namespace heroes_rules {

// One line per stat whose base is not 0: the flat stats as base x L, the percent ones as
// base + L with "%" (the panel's own reading of a level).
std::string StatsText(const InforDefaultHeroes& b, int L);

// What the join needs of each model.
struct ModelFacts {
  int gemUnlock = 0;
  bool unlocked = false;
  int maxLevel = 1;
};

// The loaded records joined to the models by idHeroes, in model order: a record of an unknown
// or repeated id is dropped; a model without a record gets a new player's (hero 0 unlocked);
// MaxLevel follows the model and LevelHeroes stays in 1..MaxLevel; exactly one unlocked hero is
// selected (the first selected unlocked one, else hero 0, which is then unlocked). `notes` gets
// a line per repair; the result equals `loaded` when nothing needed one.
std::vector<DataHeroes> Join(const std::vector<DataHeroes>& loaded,
                             const std::vector<ModelFacts>& models,
                             std::vector<std::string>& notes);

}  // namespace heroes_rules
