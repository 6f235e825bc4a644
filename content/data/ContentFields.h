/*
 * Maps JSON objects onto C++ records through one Fields overload per type, each listing its keys
 * and combining the results with All. Most structs here exist only for reading: they pair a file's
 * schema string with its content, or wrap a content type whose JSON shape or required keys differ
 * from the struct. A new record needs its Fields declared here and defined in the .cpp file.
 */
#pragma once
// The whole-file records of the data files and their JSON readers.

#include <optional>
#include <string>

#include "content/data/ContentData.h"
#include "content/data/JsonRead.h"

namespace grimward::json_read {

// Reads every listed member, reporting each problem, and tells whether all were fine.
template <class... B>
bool All(B... ok) {
  // The reads are call arguments, so they have all run before this fold starts and its short
  // circuit skips none: All(false, true, false) comes after three reads and gives false. Chaining
  // the reads with && at the call would stop at the first failure. An empty list gives true.
  return (ok && ...);
}

struct AnimationsFile {
  std::string schema;
  std::map<std::string, RigData> rigs;
};
struct AudioRoles {
  std::string click, hit, bgm, jingle;
};
struct AudioFile {
  std::string schema;
  std::map<std::string, AudioClipData> clips;
  AudioRoles roles;
};
struct TemplatesFile {
  std::string schema;
  std::map<std::string, TemplateData> templates;
};
struct PoolsFile {
  std::string schema;
  // A list, unlike the maps keyed by name, so two entries of the same type can both arrive here.
  std::vector<PoolData> pools;
};
struct GunsFile {
  std::string schema;
  GunsData guns;
};
struct HeroesFile {
  std::string schema;
  HeroesData heroes;
};
struct UnitCollider {
  // The enemy and boss readers overwrite both defaults with the record's own values before
  // reading.
  float radius = 0.5f, height = 1.6f;
};
struct EnemyRecord {
  EnemyData data;
};
struct EnemiesFile {
  std::string schema;
  std::map<std::string, EnemyRecord> enemies;  // by TypeEnemy name
};
struct BossRecord {
  BossData data;
};
struct BossesFile {
  std::string schema;
  std::map<std::string, BossRecord> bosses;  // by TypeBoss name
};
// A distinct type around HeroStats, so that overload resolution picks the reader with optional
// stats.
struct ItemStats {
  HeroStats stats;
};
struct NewPlayerData {
  std::vector<int> equipped;
};
struct ItemsFile {
  std::string schema;
  ItemsData items;
  NewPlayerData newPlayer;
};
struct TurnRecord {
  TurnData data;
  // Kept optional so that an absent total can be told from a total of 0.
  std::optional<int> totalEnemy;
};
struct MapRecord {
  std::string id, name;
  std::vector<TurnRecord> turns;
};
struct MapsFile {
  std::string schema;
  // Gives files that omit the optional key a defined value.
  AfterLastMap afterLastMap = AfterLastMap::replayLast;
  std::vector<MapRecord> maps;
};
struct SceneFile {
  std::string schema;
  SceneLayout scene;
};

bool Fields(Obj& o, ClipEvent& e);
bool Fields(Obj& o, CurveData& c);
bool Fields(Obj& o, ClipData& c);
bool Fields(Obj& o, RigData& r);
bool Fields(Obj& o, AnimationsFile& f);
bool Fields(Obj& o, AudioClipData& c);
bool Fields(Obj& o, AudioRoles& r);
bool Fields(Obj& o, AudioFile& f);
bool Fields(Obj& o, ColliderData& c);
bool Fields(Obj& o, BodyData& b);
bool Fields(Obj& o, SelfHideData& s);
bool Fields(Obj& o, VisualPart& p);
bool Fields(Obj& o, LineLook& l);
bool Fields(Obj& o, TemplateParams& p);
bool Fields(Obj& o, TemplateData& t);
bool Fields(Obj& o, TemplatesFile& f);
bool Fields(Obj& o, PoolData& p);
bool Fields(Obj& o, PoolsFile& f);
bool Fields(Obj& o, GunData& g);
bool Fields(Obj& o, GunsFile& f);
bool Fields(Obj& o, HeroStats& s);
bool Fields(Obj& o, HeroData& h);
bool Fields(Obj& o, HeroControllerData& c);
bool Fields(Obj& o, HeroesFile& f);
bool Fields(Obj& o, AgentData& a);
bool Fields(Obj& o, UnitCollider& c);
bool Fields(Obj& o, EnemyRecord& r);
bool Fields(Obj& o, EnemiesFile& f);
bool Fields(Obj& o, BossSlotData& s);
bool Fields(Obj& o, BossRecord& r);
bool Fields(Obj& o, BossesFile& f);
bool Fields(Obj& o, ItemStats& s);
bool Fields(Obj& o, ItemData& i);
bool Fields(Obj& o, StatRowData& s);
bool Fields(Obj& o, NewPlayerData& n);
bool Fields(Obj& o, ItemsFile& f);
bool Fields(Obj& o, EnemyGroupData& g);
bool Fields(Obj& o, TurnBossData& b);
bool Fields(Obj& o, TurnRecord& t);
bool Fields(Obj& o, MapRecord& m);
bool Fields(Obj& o, MapsFile& f);
bool Fields(Obj& o, BoxData& b);
bool Fields(Obj& o, RockData& r);
bool Fields(Obj& o, BridgeData& b);
bool Fields(Obj& o, BuffZoneData& z);
bool Fields(Obj& o, HoleTrapData& h);
bool Fields(Obj& o, DroneData& d);
bool Fields(Obj& o, JoystickData& j);
bool Fields(Obj& o, SceneFile& f);

}  // namespace grimward::json_read
