#pragma once
// The saved records and the fixed rules of the daily missions and the login calendar.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Device.h"

enum class typeMission : std::int32_t {
  KillEnemy = 0,
  KillBoss = 1,
  RotateWheel = 2,
  GetEquipment = 3,
  UpgradeEyed = 4,
  UpgradeDragon = 5,
  UpgradeMaster = 6,
  OpenLuckyBox = 7,
};

struct DailyMission {
  std::string missName;
  int numProcess = 0;
  int numTarget = 0;
  int numGemBonues = 0;
  typeMission typeMissions = typeMission::KillEnemy;
  bool isClaimed = false;

  template <class V>
  void Fields(V& v) {
    v("missName", missName);
    v("numProcess", numProcess);
    v("numTarget", numTarget);
    v("numGemBonues", numGemBonues);
    v("typeMissions", typeMissions);
    v("isClaimed", isClaimed);
  }
  bool operator==(const DailyMission&) const = default;
};

struct InforRewardLogin {
  int numDay = 0;         // the next day reward to claim
  bool isReward = false;  // today's reward is taken

  template <class V>
  void Fields(V& v) {
    v("numDay", numDay);
    v("isReward", isReward);
  }
  bool operator==(const InforRewardLogin&) const = default;
};

enum class TypeBonuesLogin : std::int32_t { Gold = 0, Gem = 1, KeyBox = 2 };

struct LoginReward {
  TypeBonuesLogin type;
  int amount;
};

// The 18 day rewards, in claim order.
inline constexpr std::array<LoginReward, 18> kLoginRewards{{
    {TypeBonuesLogin::Gold, 1000},
    {TypeBonuesLogin::Gem, 60},
    {TypeBonuesLogin::KeyBox, 5},
    {TypeBonuesLogin::Gem, 80},
    {TypeBonuesLogin::KeyBox, 6},
    {TypeBonuesLogin::Gold, 2000},
    {TypeBonuesLogin::KeyBox, 7},
    {TypeBonuesLogin::Gold, 3000},
    {TypeBonuesLogin::Gem, 100},
    {TypeBonuesLogin::Gold, 5000},
    {TypeBonuesLogin::KeyBox, 10},
    {TypeBonuesLogin::Gem, 150},
    {TypeBonuesLogin::Gold, 8000},
    {TypeBonuesLogin::Gem, 200},
    {TypeBonuesLogin::Gold, 10000},
    {TypeBonuesLogin::KeyBox, 15},
    {TypeBonuesLogin::KeyBox, 20},
    {TypeBonuesLogin::Gem, 300},
}};

// One mission with its shown line; a type outside the enumeration gets no name.
DailyMission GetNewMission(typeMission _type, int _numtarget, int _numGem);
// The eight missions of a new day, in display order.
std::vector<DailyMission> CreateDailyMissions();

// year × 10000 + month × 100 + day.
std::int32_t DayStamp(const engine::LocalDateTime& t);
// Whole seconds left until local midnight.
double SecondsToMidnight(const engine::LocalDateTime& t);
// "hh:mm:ss" of the time left (hours of the day only).
std::string FormatResetTime(double seconds);
