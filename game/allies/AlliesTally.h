#pragma once
// What the allies achieved in the running scene, for the fight report: kills by dragon bolts,
// damage armed on eye beams and damage of the drone's bolts that reached a unit. Reset with
// each scene build; the runner reads it at a fight's end.

namespace allies {

struct Tally {
  long long dragonKills = 0;
  long long eyeDamage = 0;
  long long droneDamage = 0;
};

Tally& SceneTally();

}  // namespace allies
