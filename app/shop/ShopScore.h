#pragma once
// How much a set of hero stats is worth in a fight, as the bot reckons it (its figures are
// printed so a reader can recompute them):
//   shot multiplier E = p*30 + (1-p)*(q*CD/100 + 1 - q), p = (min(HS,50)+1)/100,
//                       q = (min(CR,80)+1)/100 (head shots deal 30x, crits CD %);
//   DPS = Damage * E / 1.5 (one shot per 1.5 s);
//   EHP = (Health + HR * T / 5) / (1 - (min(Dg,50)+1)/100) * d / max(1, d - Res), d = the
//         map's mean hit, HR the health regained every 5 s, T = kFightSeconds the length of
//         a fight as the bot reckons it;
//   fight power FP = DPS * sqrt(EHP).

#include "game/hero/InforPlayer.h"

namespace grimward::shop {

// A head shot deals this many times a shot's damage; the hero shoots once every kShotSeconds.
inline constexpr double kHeadShotTimes = 30, kShotSeconds = 1.5;
// The game seconds of a fight the bot reckons with when it values regained health.
inline constexpr double kFightSeconds = 180;
// The hero regains its HealthRecovery once every this many seconds while hurt.
inline constexpr double kRecoveryEvery = 5;

double ShotMultiplier(const InforPlayer& s);
double Dps(const InforPlayer& s);
double EffectiveHealth(const InforPlayer& s, double enemyDamage);
double FightPower(const InforPlayer& s, double enemyDamage);

}  // namespace grimward::shop
