#pragma once
// The pets' design data: dragons.json and eyes.json as typed records.

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/allies/PetTypes.h"

namespace grimward {

// The flight and shot values a pet starts with.
struct PetTuning {
  float rankCheck = 30;
  float rangeAttack = 8;
  float timeDelayAttack = 1.5f;
  float limitRange = 40;
  float speed = 10;
  float posReturnHome = 36;
};

struct PetStationData {
  int levelUnlock = 0;  // player level that opens the station
  engine::Vec3 home{};  // where the pet rests: the dragons' egg, the eye's home point
};

struct DragonPetData {
  int id = 0;
  typeDragon color = typeDragon::Blue;
  std::string name, info;
  int level = 1;
  CoinUpgrade currency = CoinUpgrade::Gold;
  int unlockPrice = 0;
  float timeLife = 20;
  float timeUpgrade = 4;
  engine::Color frameColor = engine::Color::white();  // row icon, title and egg glow
  std::string icon;                                   // row sprite
  engine::Color eggColor = engine::Color::white();    // the egg while this dragon is in use
  std::string model;                                  // template (Model)
  std::string rig;                                    // animations.json (Pet)
  std::string sfxShot;                                // audio.json
  PetTuning tuning;
};

struct DragonBoltData {
  std::string template_;  // PetBolt with one look per colour
  std::string hit;        // self-hiding Effect
  engine::Color stunColor{0.55f, 0.8f, 1, 1};
};

struct DragonsData {
  PetStationData station;
  std::vector<DragonPetData> pets;  // id = index
  DragonBoltData bolt;
};

struct EyePetData {
  int id = 0;
  typeEyed color = typeEyed::Blue;
  std::string name, info;
  int level = 1;
  CoinUpgrade currency = CoinUpgrade::Gold;
  int lvEnergy = 0, lvDamage = 0, lvRecovery = 0;
  std::string model, rig, sfxShot;
  PetTuning tuning;
};

struct EyeBeamData {
  std::string template_;  // self-hiding Effect holding the line
  std::string point;      // TakeDamageKnight: the damage where the beam ends
  float width = 0.12f;
  engine::Color color{0.85f, 0.35f, 1, 1};
};

struct EyesData {
  PetStationData station;
  std::vector<EyePetData> eyes;  // id = index; record 0 is always in use
  EyeBeamData beam;
};

}  // namespace grimward
