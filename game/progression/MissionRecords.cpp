/*
 * Builds mission records with their display line, and does the date and time arithmetic for the
 * daily reset. Each result depends on the arguments alone; storing and counting down are left to
 * the caller.
 */
#include "game/progression/MissionRecords.h"

#include <cmath>
#include <cstdio>

DailyMission GetNewMission(typeMission _type, int _numtarget, int _numGem) {
  DailyMission dm;
  dm.typeMissions = _type;
  dm.numTarget = _numtarget;
  dm.numGemBonues = _numGem;
  // Still null after the switch for an unlisted type, which leaves the name empty.
  const char* first = nullptr;
  const char* last = nullptr;
  switch (_type) {
    case typeMission::KillEnemy:
      first = "Kill ", last = " Enemy.";
      break;
    case typeMission::KillBoss:
      first = "Kill ", last = " Boss.";
      break;
    case typeMission::GetEquipment:
      first = "Get ", last = " equipment.";
      break;
    case typeMission::RotateWheel:
      first = "Enter the spin ", last = " time.";
      break;
    case typeMission::UpgradeDragon:
      first = "Upgrade BulletBot ", last = " time.";
      break;
    case typeMission::UpgradeEyed:
      first = "Upgrade LaserBot ", last = " time.";
      break;
    case typeMission::UpgradeMaster:
      first = "Upgrade Player ", last = " time.";
      break;
    case typeMission::OpenLuckyBox:
      first = "Open LuckyBox ", last = " time.";
      break;
  }
  // KillEnemy with 100 gives "Kill 100 Enemy."; the number is fixed in the text, so a later change
  // of numTarget would not show.
  if (first) dm.missName = first + std::to_string(_numtarget) + last;
  return dm;
}

std::vector<DailyMission> CreateDailyMissions() {
  return {
      GetNewMission(typeMission::KillEnemy, 100, 10),
      GetNewMission(typeMission::KillBoss, 1, 10),
      GetNewMission(typeMission::GetEquipment, 5, 10),
      GetNewMission(typeMission::RotateWheel, 5, 10),
      GetNewMission(typeMission::UpgradeDragon, 1, 10),
      GetNewMission(typeMission::UpgradeEyed, 1, 10),
      GetNewMission(typeMission::UpgradeMaster, 1, 10),
      GetNewMission(typeMission::OpenLuckyBox, 1, 10),
  };
}

std::int32_t DayStamp(const engine::LocalDateTime& t) {
  // Month and day take two digits each, so a later day is a larger number: 0131 is below 0201.
  return t.year * 10000 + t.month * 100 + t.day;
}

double SecondsToMidnight(const engine::LocalDateTime& t) {
  // At 23:30:15 this is 86400 - 82800 - 1800 - 15 = 1785.
  return 86400.0 - t.hour * 3600.0 - t.minute * 60.0 - t.second;
}

std::string FormatResetTime(double seconds) {
  long total = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  char buf[16];
  // 1785 becomes 00:29:45. The remainders keep each part at two digits, so the text fits the
  // buffer.
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", total / 3600 % 24, total / 60 % 60,
                total % 60);
  return buf;
}
