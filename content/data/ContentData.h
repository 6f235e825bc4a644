#pragma once
// The game's design data as typed records, filled and checked by the content loader
// (content/data/ContentLoader.h). Everything here has passed its checks: references name
// existing records, enums are in range and lists hold what the code indexes.
//
// Art and sound are procedural: a "model" is a template of kind Model (primitives), a rig
// is an animations.json entry and a clip is an audio.json entry, all referenced by id.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/data/EffectsData.h"
#include "content/data/MasterData.h"
#include "content/data/PetsData.h"
#include "content/data/PropsData.h"
#include "content/data/StationsData.h"
#include "content/data/TutorialData.h"
#include "engine/anim/AnimCurve.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "game/foundation/GameTypes.h"
#include "game/foundation/Layers.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/InforPlayer.h"

namespace grimward {

// ---- animations.json ----

enum class RigKind { Hero, Enemy, Boss, Pet, RedZone, Pickup, HitText, Prop };

struct ClipEvent {
  float t = 0;
  std::string call;  // the message sent to the animated object
};

// A keyframed curve of a clip; each key is [t, x, y, z] ([t, x] for fade, flash and trail).
struct CurveData {
  std::string part;  // a part name of the rig's models; empty: the whole model
  engine::AnimCurve::Property prop = engine::AnimCurve::Property::Rotation;
  engine::AnimCurve::Ease ease = engine::AnimCurve::Ease::Smooth;
  std::vector<std::vector<float>> keys;
};

struct ClipData {
  std::string clip;  // state name
  float len = 1;
  bool loop = false;
  std::vector<ClipEvent> events;
  std::vector<CurveData> curves;
};

struct RigData {
  std::string id;
  RigKind kind = RigKind::Prop;
  // State i is driven by the integer parameter "StatusAnim" == i.
  std::vector<ClipData> states;
  // Overlays by boolean parameter name ("isShoot"): a second layer that plays the clip
  // while the parameter is true.
  std::map<std::string, ClipData> overlays;

  const ClipData* FindClip(std::string_view name) const;
};

// ---- audio.json ----

struct AudioClipData {
  std::string id;  // also the name the front end synthesizes from
  float length = 0.2f;
  float vol = 1;
};

struct AudioData {
  std::map<std::string, AudioClipData> clips;
  std::string click, hit, bgm, jingle;  // roles
};

// ---- templates.json ----

enum class TemplateKind {
  Model,             // visual only (hero, preview and pet models)
  Effect,            // flashes, impacts, bursts, portals, glows
  HitText,           // the floating damage number
  BulletPlayer,      // hero bullet
  TakeDamageKnight,  // hero damage area (lightning bolt, explosion)
  BulletEnemy,       // enemy projectile
  DamageEnemy,       // enemy damage area
  ItemBonues,        // pickup flying to the hero
  Enemy,
  Boss,
  // The skill library's objects (the punch and the beam's damage object are DamageEnemy,
  // the meteor effect an Effect).
  Tornado,          // DamageEnemy and MoveObj
  Bumerang,         // Bumerang and DamageEnemy
  LazerWind,        // the ice beam; params.damageObject names its DamageEnemy
  SkillWaterSpell,  // the water spell caster
  DelaySkill,       // a strike marker (water eruption, meteorite)
  RedZone,          // hidden by its RedZone rig's hide clip
  PetBolt,          // a dragon's bolt: hits units itself, so it carries no hit tag
};

enum class HideMode { pool, obj, destroy };

struct ColliderData {
  engine::Collider::Shape shape = engine::Collider::Shape::Sphere;
  float radius = 0.5f;
  float height = 2;
  engine::Vec3 size{1, 1, 1};
  engine::Vec3 center{};
  bool trigger = true;
};

struct BodyData {
  bool gravity = false;  // false: kinematic
};

struct SelfHideData {
  HideMode mode = HideMode::obj;
  float time = 1;
};

// One primitive of a visual.
struct VisualPart {
  std::string mesh = "box";  // capsule, sphere, box, cylinder, cone, plane
  engine::Vec3 size{1, 1, 1};
  engine::Vec3 offset{};
  engine::Vec3 rotation{};  // euler degrees
  engine::Color color = engine::Color::white();
  std::string name = {};  // what animation curves call the part; empty: unnamed
  // The joint the part turns about, in the model's space (a shoulder, a hip); without one it
  // turns about its own centre.
  std::optional<engine::Vec3> pivot = {};
  // An earlier part with a pivot that this one follows (a boot its leg); positions stay in
  // the model's space.
  std::string parent = {};
};
using Visual = std::vector<VisualPart>;

struct LineLook {
  float width = 0.1f;
  engine::Color color = engine::Color::white();
};

// Values that only some kinds carry; unset ones keep the components' own defaults.
struct TemplateParams {
  std::optional<float> speedBL;             // bullets
  std::optional<float> turnSpeed;           // bullets, radians per second
  std::optional<float> sizeCheckEnemy;      // hero bullet neighbour search radius
  std::optional<PoolType> poolEndEF;        // enemy bullet impact pool
  std::optional<PoolType> poolBullet;       // enemy bullet's own pool (typePoolBullets)
  std::optional<LineLook> line;             // lightning bolt
  std::optional<float> rise;                // hit text rise in units
  std::optional<::typeSkill> typeSkill;     // strike marker: what it adds besides the strike
  std::optional<float> rangeDamage;         // strike marker: scale of its damage area
  std::optional<std::string> damageObject;  // ice beam: its DamageEnemy template
};

// The skill library's templates, by fixed id: which member of SkillEnemy each fills and the
// kind it must be.
struct SkillTemplateSlot {
  const char* id;
  TemplateKind kind;
};
inline constexpr SkillTemplateSlot kSkillTornado{"skill_tornado", TemplateKind::Tornado},
    kSkillPunch{"skill_punch", TemplateKind::DamageEnemy},
    kSkillLaze{"skill_ice_beam", TemplateKind::LazerWind},
    kSkillWaterCaster{"skill_water_caster", TemplateKind::SkillWaterSpell},
    kSkillWaterMarker{"skill_water_marker", TemplateKind::DelaySkill},
    kSkillRedZone{"skill_red_zone", TemplateKind::RedZone},
    kSkillMeteorite{"skill_meteorite", TemplateKind::DelaySkill},
    kSkillMeteorEffect{"skill_meteor_effect", TemplateKind::Effect},
    kSkillBumerang{"skill_boomerang", TemplateKind::Bumerang};
inline constexpr SkillTemplateSlot kSkillTemplates[] = {
    kSkillTornado, kSkillPunch,     kSkillLaze,         kSkillWaterCaster, kSkillWaterMarker,
    kSkillRedZone, kSkillMeteorite, kSkillMeteorEffect, kSkillBumerang};

struct TemplateData {
  std::string id;
  TemplateKind kind = TemplateKind::Effect;
  std::string tag = KeySave::Untagged;
  GameLayer layer = GameLayer::Default;
  std::optional<ColliderData> collider;
  std::optional<BodyData> body;
  std::optional<SelfHideData> selfHide;
  Visual visual;
  // Alternative looks (ListimBL / idIMBL); index 0 is the default.
  std::vector<Visual> looks;
  std::string rig;  // animations.json id, or empty
  std::string sfx;  // audio.json id, or empty
  TemplateParams params;
};

// ---- heroes.json ----

// The eight stats, shared with the hero's own records.
using HeroStats = ::HeroStats;

struct HeroData {
  int id = 0;
  std::string name;
  std::string portrait;  // sprite name of the heroes panel's picture
  int gemUnlock = 0;
  bool unlocked = false;
  int maxLevel = 1;
  HeroStats base;
  std::string model;         // template (Model)
  std::string previewModel;  // template (Model); the model when empty
  std::string rig;           // animations.json (Hero)
  engine::Vec3 gunMount{};   // PosGun, local to the model
};

struct HeroControllerData {
  float speed = 6;
  float timeAttack = 1.5f;
  float rankCheck = 30;
  float sizeCam = 30;
  float timeImmortal = 3;
  float colliderRadius = 0.5f;
  float colliderHeight = 1.8f;
};

struct HeroesData {
  std::vector<HeroData> heroes;
  HeroControllerData controller;
};

// ---- guns.json ----

struct GunData {
  typeGun type = typeGun::Hand;
  float speed = 12;              // speedBL
  std::string bullet;            // template (BulletPlayer)
  std::string flash;             // template (Effect, self-hiding)
  std::string hit;               // template (Effect, self-hiding)
  std::string extra;             // EFBL: template (TakeDamageKnight) for Electric and Boom
  engine::Vec3 muzzle{};         // PosBL, local to the gun
  std::string sfxShoot, sfxHit;  // audio.json ids
  std::string model;             // template (Model), optional
};

struct GunsData {
  GunData gunDefault;
  std::vector<GunData> guns;  // one per typeGun, in file order
  const GunData* Find(typeGun t) const;
};

// ---- pools.json ----

struct PoolData {
  PoolType type = PoolType::BulletE;
  std::string template_;  // templates.json id
};

// ---- enemies.json ----

struct AgentData {
  float speed = 0;
  float radius = 0.5f;
};

struct EnemyData {
  TypeEnemy type = TypeEnemy::EnemyScorpling;
  std::string label;
  PoolType projectilePool = PoolType::BulletE;  // poolBL
  TypeBLMove motion = TypeBLMove::Nomove;       // typeBLMove
  float projectileSpeed = 10;                   // speedBL
  int projectileLook = 0;                       // idIMBL
  int healthDefault = 0;
  int damageDefault = 20;
  float rankCheck = 30;
  float rangeAttack = 8;
  float timeDelayAttack = 1.5f;
  float limitRange = 40;
  float timeRandomPos = 3;
  bool canMove = true;
  bool delayDie = true;
  AgentData agent;
  float colliderRadius = 0.5f;
  float colliderHeight = 1.6f;
  std::string model;  // template (Model)
  std::string rig;    // animations.json (Enemy)
  float healthBarY = 2;
};

// ---- bosses.json ----

// One skill slot: the skill and its numbers (which ones a skill reads depends on it).
struct BossSlotData {
  TypeSkillBoss skill = TypeSkillBoss::ShootSpear;
  int count = 0;
  int damage = 0;
  int angle = 0;    // degrees on each side of the aim, per step of a fan
  std::string sfx;  // audio.json id, or empty
};

struct BossData {
  TypeBoss type = TypeBoss::BossScorpion;
  int healthDefault = 0;
  float rankCheck = 30;
  float rangeAttack = 8;
  float timeDelayAttack = 1.5f;
  std::vector<float> timeSkill{1, 6, 5};  // the extra pause after each slot's cast
  float limitRange = 20;
  float timeRandomPos = 3;
  bool canMove = true;
  bool delayDie = true;
  bool isDefense = false;
  bool lockSkill = true;
  int projectileLook = 5;  // idIMBL of the spear fan
  engine::Color colorEF = engine::Color::white();
  std::vector<BossSlotData> slots;  // exactly three
  AgentData agent;
  float colliderRadius = 1;
  float colliderHeight = 3;
  std::string model;  // template (Model), or empty for a plain capsule
  std::string rig;    // animations.json (Boss)
  float healthBarY = 3.4f;
};

// ---- items.json ----

// A design-time equipment item; its index in the list is its id everywhere.
struct ItemData {
  int id = 0;
  std::string name;
  typeItem slot = typeItem::Gun;
  std::optional<typeGun> gun;  // the gun a Gun-slot item gives the hero
  std::string icon;            // sprite id
  HeroStats stats;             // base stats; omitted ones are 0
};

struct StatRowData {
  typeItemProperties stat = typeItemProperties::Damage;
  std::string icon;
  engine::Color color = engine::Color::white();
};

struct ItemsData {
  std::vector<ItemData> items;
  std::vector<engine::Color> levelFrames;  // frame colour by level, the last one for higher levels
  std::vector<StatRowData> statRows;       // in typeItemProperties order
  std::vector<int> newPlayerEquipped;      // item ids equipped at the first start
};

// ---- maps.json ----

struct EnemyGroupData {
  TypeEnemy type = TypeEnemy::EnemyScorpling;
  int count = 1;
  int level = 0;
  ColorEnemy color = ColorEnemy::Brass;
};

struct TurnBossData {
  TypeBoss type = TypeBoss::BossScorpion;
  int level = 0;
};

struct TurnData {
  float timeTurn = 10;
  std::vector<EnemyGroupData> groups;
  std::optional<TurnBossData> boss;  // isBoss == boss present
  int totalEnemy = 0;                // the sum of counts unless given
};

struct MapData {
  std::string id, name;
  std::vector<TurnData> turns;
};

enum class AfterLastMap { replayLast };

struct MapsData {
  AfterLastMap afterLastMap = AfterLastMap::replayLast;
  std::vector<MapData> maps;
};

// ---- scene.json ----

struct BoxData {
  engine::Vec3 center{};
  engine::Vec3 size{1, 1, 1};
  float yaw = 0;  // degrees
  engine::Color color{0.5f, 0.5f, 0.5f, 1};
};

struct RockData {
  engine::Vec3 pos{};
  float radius = 1;
  float height = 2;
};

struct BridgeData {
  int id = 0;
  engine::Vec3 pos{};
  int price = 1;
  BoxData wallBox;
  BoxData zoneBox;
};

struct BuffZoneData {
  engine::Vec3 pos{};
  float r = 3;
};

struct HoleTrapData {
  engine::Vec3 pos{};
  float reach = 8;
};

struct DroneData {
  float shootCoolDown = 1.2f;
  int crit = 10;
  float rangeTurret = 10;
  bool attackUsingAnimation = false;
  std::string bolt;   // template (TakeDamageKnight): the drone's own homing bolt
  std::string model;  // template (Model)
};

struct JoystickData {
  float restriction = 90;  // pixels at 1080p
  bool snapsBack = true;
  float touchArea = 0.6f;  // left fraction of the screen
};

struct SceneLayout {
  std::vector<BoxData> ground;  // walkable floor boxes (their tops), the navmesh source
  std::vector<BoxData> walls;
  std::vector<RockData> rocks;
  engine::Vec3 house{};
  engine::Vec3 heroStart{};
  float walkPointAhead = 3;
  std::vector<engine::Vec3> petPoints;
  engine::Vec3 dronePoint{};
  std::vector<BridgeData> bridges;
  std::vector<BuffZoneData> buffZones;
  std::vector<HoleTrapData> holeTraps;
  DroneData drone;
  JoystickData joystick;
};

// ---- everything ----

struct ContentSet {
  AudioData audio;
  std::map<std::string, RigData> rigs;
  std::map<std::string, TemplateData> templates;
  std::vector<PoolData> pools;
  GunsData guns;
  HeroesData heroes;
  ItemsData items;
  std::vector<EnemyData> enemies;  // index = TypeEnemy value
  std::vector<BossData> bosses;    // index = TypeBoss value
  MapsData maps;
  SceneLayout scene;
  StationsData stations;
  MasterData master;
  PropsData props;
  DragonsData dragons;
  EyesData eyes;
  TutorialData tutorial;
  EffectsData effects;

  const TemplateData* Template(std::string_view id) const;
  const RigData* Rig(std::string_view id) const;
  const EnemyData* Enemy(TypeEnemy t) const;
  const BossData* Boss(TypeBoss t) const;
  const PoolData* Pool(PoolType t) const;
};

}  // namespace grimward

// Member names of the data enums, for data files and messages.
template <>
struct EnumNames<grimward::RigKind> {
  static constexpr std::array<std::string_view, 8> names{"Hero",    "Enemy",  "Boss",    "Pet",
                                                         "RedZone", "Pickup", "HitText", "Prop"};
};
template <>
struct EnumNames<grimward::TemplateKind> {
  static constexpr std::array<std::string_view, 17> names{
      "Model",       "Effect",      "HitText",    "BulletPlayer",    "TakeDamageKnight",
      "BulletEnemy", "DamageEnemy", "ItemBonues", "Enemy",           "Boss",
      "Tornado",     "Bumerang",    "LazerWind",  "SkillWaterSpell", "DelaySkill",
      "RedZone",     "PetBolt"};
};
template <>
struct EnumNames<grimward::HideMode> {
  static constexpr std::array<std::string_view, 3> names{"pool", "obj", "destroy"};
};
template <>
struct EnumNames<grimward::AfterLastMap> {
  static constexpr std::array<std::string_view, 1> names{"replayLast"};
};
template <>
struct EnumNames<engine::AnimCurve::Property> {
  static constexpr std::array<std::string_view, 6> names{"rotation", "position", "scale",
                                                         "fade",     "flash",    "trail"};
};
template <>
struct EnumNames<engine::AnimCurve::Ease> {
  static constexpr std::array<std::string_view, 5> names{"linear", "step", "smooth", "in", "out"};
};
template <>
struct EnumNames<engine::Collider::Shape> {
  static constexpr std::array<std::string_view, 3> names{"Sphere", "Capsule", "Box"};
};
template <>
struct EnumNames<GameLayer> {
  static constexpr auto names = kLayerNames;
};
