#pragma once
// The names of every saved key and of the scene tags the game compares with. Each
// constant's text is its own name.

struct KeySave {
  // Scene tags (every tag the scene uses: kTagNames in Layers.h lists these).
  static constexpr const char* Untagged = "Untagged";
  static constexpr const char* Player = "Player";
  static constexpr const char* Enemy = "Enemy";
  static constexpr const char* Boss = "Boss";
  static constexpr const char* BossEnemy = "BossEnemy";
  static constexpr const char* BulletKnight = "BulletKnight";
  static constexpr const char* BulletEnemy = "BulletEnemy";
  static constexpr const char* DamageKnight = "DamageKnight";
  static constexpr const char* DamageAIPlayer = "DamageAIPlayer";
  static constexpr const char* DamageEnemy = "DamageEnemy";
  static constexpr const char* BulletAI = "BulletAI";
  static constexpr const char* AIPlayer = "AIPlayer";
  static constexpr const char* Defense = "Defense";

  // Integer keys.
  static constexpr const char* Gold = "Gold";
  static constexpr const char* Gem = "Gem";
  static constexpr const char* LevelPlayer = "LevelPlayer";
  static constexpr const char* Exp = "Exp";
  static constexpr const char* turnEnemy = "turnEnemy";
  static constexpr const char* Tutorial = "Tutorial";
  static constexpr const char* KeySound = "KeySound";
  static constexpr const char* KeyMusic = "KeyMusic";
  // 1: the camera shakes a little on a big hit to the hero (off unless the player turns it on).
  static constexpr const char* KeyShake = "KeyShake";
  static constexpr const char* KeyBox = "KeyBox";
  static constexpr const char* numSpin = "numSpin";
  static constexpr const char* timeSpin = "timeSpin";
  static constexpr const char* numSoul = "numSoul";
  static constexpr const char* DayLogin = "DayLogin";
  static constexpr const char* Grimward_UserId = "Grimward_UserId";

  // JSON keys.
  static constexpr const char* DataHeroes = "DataHeroes";
  static constexpr const char* DataNPC1 = "DataNPC1";
  static constexpr const char* DataDragons = "DataDragons";
  static constexpr const char* DataEyed = "DataEyed";
  static constexpr const char* DataItemBuy = "DataItemBuy";
  static constexpr const char* DataItemUsed = "DataItemUsed";
  static constexpr const char* NPCBoxGift = "NPCBoxGift";
  static constexpr const char* DataIMissions = "DataIMissions";
  static constexpr const char* inforRewardLogin = "inforRewardLogin";
  // The toll bridges: list form of InforBridge{idBridge, Coin = full price, CoinUnlock =
  // price still to pay}; sentinel "nodata".
  static constexpr const char* DataBrid = "DataBrid";

  // Reserved names nothing reads or writes.
  static constexpr const char* WheelSpin = "WheelSpin";
  static constexpr const char* DataArenaRank = "DataArenaRank";
  static constexpr const char* CupRank = "CupRank";
};
