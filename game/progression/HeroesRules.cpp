/*
 * Builds the stat text of a hero at a level and turns loaded hero records into one consistent
 * list. Join first places records by id, then fills gaps and limits levels, and last settles the
 * selection, which relies on the unlock flags set before it. Its input is not modified; the
 * corrected list is returned.
 */
#include "game/progression/HeroesRules.h"

#include <algorithm>

namespace heroes_rules {

std::string StatsText(const InforDefaultHeroes& b, int L) {
  std::string out;
  // Base 12 at L 3 prints 36, while percent turns base 5 at L 3 into 8%. Both leave out a base of
  // 0, even where adding L would give a number.
  auto flat = [&](const char* name, int base) {
    if (base != 0)
      out += name + std::to_string(ClampToInt(static_cast<std::int64_t>(base) * L)) + "\n";
  };
  auto percent = [&](const char* name, int base) {
    if (base != 0)
      out += name + std::to_string(ClampToInt(static_cast<std::int64_t>(base) + L)) + "%\n";
  };
  flat("Damage : ", b.Damage);
  flat("Health : ", b.Health);
  flat("CritDamage :", b.CritDamage);
  percent("CritRate :", b.CritRate);
  percent("Dodge :", b.Dodge);
  flat("HealthRecovery :", b.HealthRecovery);
  flat("Resistance :", b.Resistance);
  percent("HeadShoot :", b.HeadShoot);
  return out;
}

std::vector<DataHeroes> Join(const std::vector<DataHeroes>& loaded,
                             const std::vector<ModelFacts>& models,
                             std::vector<std::string>& notes) {
  const std::size_t n = models.size();
  std::vector<DataHeroes> out(n);
  std::vector<bool> have(n, false);
  for (std::size_t k = 0; k < loaded.size(); ++k) {
    const DataHeroes& r = loaded[k];
    const std::string where =
        "record " + std::to_string(k) + " (idHeroes " + std::to_string(r.idHeroes) + ")";
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (r.idHeroes < 0 || static_cast<std::size_t>(r.idHeroes) >= n) {
      notes.push_back(where + ": no such hero, dropped");
      continue;
    }
    auto i = static_cast<std::size_t>(r.idHeroes);
    // The first record of a hero wins; later ones do not overwrite it.
    if (have[i]) {
      notes.push_back(where + ": a second record of the hero, dropped");
      continue;
    }
    out[i] = r;
    have[i] = true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    DataHeroes& d = out[i];
    if (!have[i]) {
      d = {};
      d.idHeroes = static_cast<int>(i);
      d.VlUnlock = models[i].gemUnlock;
      // Hero 0 starts unlocked whatever its model says, so a new player has someone to play.
      d.isUnlock = models[i].unlocked || i == 0;
      notes.push_back("hero " + std::to_string(i) + ": no record, a new one");
    }
    // Changed without a note; only a level that no longer fits is reported below.
    if (d.MaxLevel != models[i].maxLevel) d.MaxLevel = models[i].maxLevel;
    // The inner max keeps the bounds in order: a model with maxLevel 0 still gives level 1.
    int level = std::clamp(d.LevelHeroes, 1, std::max(1, d.MaxLevel));
    if (level != d.LevelHeroes) {
      notes.push_back("hero " + std::to_string(i) + ": level " + std::to_string(d.LevelHeroes) +
                      " kept to 1.." + std::to_string(d.MaxLevel));
      d.LevelHeroes = level;
    }
  }
  // Exactly one selected hero, and an owned one.
  std::size_t chosen = n;
  // chosen == n means none found yet, so the loop stops at the first hero both selected and
  // unlocked.
  for (std::size_t i = 0; i < n && chosen == n; ++i)
    if (out[i].isSelect && out[i].isUnlock) chosen = i;
  if (chosen == n && n > 0) {
    chosen = 0;
    if (!out[0].isUnlock) notes.push_back("hero 0: unlocked, so one hero can be played");
    out[0].isUnlock = true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    bool want = i == chosen;
    // If heroes 1 and 2 are both selected and unlocked, 1 stays and 2 is noted as no longer
    // selected.
    if (out[i].isSelect != want)
      notes.push_back("hero " + std::to_string(i) + (want ? ": selected" : ": no longer selected"));
    out[i].isSelect = want;
  }
  return out;
}

}  // namespace heroes_rules
