#pragma once
// Headless fights played by a scripted player through the same input a person gives: pointer
// presses on the joystick's touch area (walking and dash flicks) and on the buttons. Each map
// ends with a report line; the inputs of every frame can be recorded and replayed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shop/ShopState.h"
#include "app/shop/UpgradeState.h"
#include "content/data/ContentData.h"
#include "engine/core/World.h"

namespace grimward {

// Losses on one map after which a campaign gives up.
inline constexpr int kStuckLosses = 5;

struct AutoplayOptions {
  int maps = 1;
  std::uint32_t seed = 1;
  bool json = false;
  std::string savePath;
  std::string recordFile;  // write the seed and every frame's inputs here
  std::string replayFile;  // play these inputs instead of the scripted player
  bool poolStats = false;  // print the reuse lists' sizes after each map and their peaks
  // Print on stderr, around every write of the save, the totals written and the SHA-1 of the
  // whole save's dump ("save: begin ..." and "save: done ...") and the start of every fight
  // ("fight: map N").
  bool logSaves = false;
  // --maps counts the maps to win from the stored progress rather than the fights: a lost map
  // is played again until it is won, and the run ends, stuck, after kStuckLosses losses on
  // one map.
  bool campaign = false;
  // Write one line per fight here: where its gold and gems came from and went, and its
  // seconds of shopping (app/shop/CoinLedger.h).
  std::string ledgerFile;
  // What the bot buys before each fight (a replay plays its recorded taps instead).
  shop::ShopPolicy policy = shop::ShopPolicy::basic;
  std::shared_ptr<const ContentSet> content;
};

// The boss of a map's last boss turn the fight reached (the map's last boss turn when it
// reached none): its type, the game seconds from its arrival to its death (none when it
// survived) and the damage its casts launched, by skill, for the skills it cast.
struct BossReport {
  std::string type;
  std::optional<double> secondsToKill;
  std::vector<std::pair<std::string, long long>> damageBySkill;
};

// One map's outcome.
struct MapReport {
  int map = 0;
  bool won = false;
  bool timedOut = false;  // neither won nor lost when the time limit came: "timeout"
  int turns = 0;
  double gameSeconds = 0;
  int kills = 0;
  long long damageTaken = 0;
  long long gold = 0;
  long long exp = 0;
  std::optional<BossReport> boss;  // none on a map without a boss turn
  // What the bot did before the fight, in order (at home, then at the plaza's stations).
  std::vector<shop::ShopChoice> bought;
  // What the hero took into the fight, once the shopping was done.
  shop::UpgradeState upgrades;
  // What the allies did in the fight: kills by dragon bolts, damage of eye beams and of the
  // drone's bolts.
  struct Allies {
    long long dragonKills = 0, eyeDamage = 0, droneDamage = 0;
  } allies;
  // The fight's state folded in every frame of the map (game/state/StateHash.h).
  std::uint64_t stateHash = 0;
};

// Plain decimal digits, at most three after the point, trailing zeros dropped ("84.5").
std::string ReportNumber(double v);
std::string ReportText(const MapReport& r);
// {"map":0,"result":"won","turns":3,"gameSeconds":84.5,"kills":15,"damageTaken":240,
//  "gold":1650,"exp":1650,"boss":null,"bought":[],"upgrades":{...},"allies":{...},
//  "stateHash":"9f0c..."} with a 16-digit
// lower-case hash; on a map with a boss turn "boss" is {"type":"BossScorpion",
// "secondsToKill":41.2,"damageBySkill":{"ShootSpear":120}} (secondsToKill null when the boss
// survived); "bought" is the list of app/shop/ShopReport.h, "upgrades" the object of
// app/shop/UpgradeState.h. "result" is "won", "lost" or
// "timeout" (the fight reached the autoplay's time limit); "allies" is
// {"dragonKills":N,"eyeDamage":N,"droneDamage":N}.
std::string ReportJson(const MapReport& r);

// Plays the maps and prints one report per map; returns the process exit code.
int RunAutoplay(const AutoplayOptions& options);

class ScriptedPlayer;

// The autoplay's scripted player for a front end that steps the world itself (the window's
// timed run): before each frame it feeds the pointer input the headless autoplay gives,
// pressing Play at home, fighting, and from the win or lost panel going home for the next map.
class AutoplayPilot {
 public:
  explicit AutoplayPilot(engine::World& world);
  ~AutoplayPilot();
  AutoplayPilot(const AutoplayPilot&) = delete;
  AutoplayPilot& operator=(const AutoplayPilot&) = delete;
  void BeforeStep();
  // Fights that reached their win or lost panel.
  int mapsEnded() const { return mapsEnded_; }

 private:
  engine::World& world_;
  std::unique_ptr<ScriptedPlayer> player_;
  bool fighting_ = false;
  int mapsEnded_ = 0;
};

}  // namespace grimward
