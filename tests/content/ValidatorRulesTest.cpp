// Each rule of the data files, broken once in the shipped folder: the loader must name the
// file, the JSON path and the reason, and an error must stop the content from being used
// while a warning must not.
#include <gtest/gtest.h>

#include "tests/content/ContentFixture.h"

namespace {
using namespace content_test;

// One broken rule. The suites fill it by position, so a field added in the middle would shift the
// values after it, while one added at the end with a default leaves the present cases valid. A
// case sits in the suite of the file its message names, which is not always the file it edits:
// EffectThatNeverHides changes templates.json but belongs to the pools, because the loader reports
// it at pools.json:/pools/2/template.
struct Case {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique within its suite. Two suites can use the same name, as ZeroSpeed does under
  // Guns and Heroes, because the suite's prefix keeps them apart.
  const char* name;
  // An edit names a file, then a path made of keys and array indexes counted from 0. A new value
  // is written as JSON text, which is why a string brings its own quotes ("\"music\"") while a
  // number stands plain ("0"). BossWithoutSkillDone has three edits, one for each of the states 2,
  // 3 and 4, because its rule looks at the events of the rig as a whole; the other cases have one.
  std::vector<Edit> edits;
  // It starts with the file and path, so the right reason given at the wrong place does not count.
  // It must be long enough to mean one rule: "must be > 0" alone would also match "must be > 0 on
  // every axis". Numbers the loader works out are checked too: a speed of 5 on the fourth gun must
  // give "lifetime x speed = 15 u", so that bullet lives 3 s and falls short of the 30 u radius.
  const char* message;  // a fragment of "file:/path: reason"
  // The default suits the error cases, so false is written only where a warning is expected. The
  // difference can be small in the data: for EnemySnake an attack range of 30 is a warning, while
  // a look of -1 on EnemyWind is an error and a look of 8 on EnemySnake, one past the last, is
  // again only a warning.
  bool error = true;
};

class Rules : public ::testing::TestWithParam<Case> {};

// The edits are made, the folder is loaded and the report is searched for the message. Other
// problems beside the expected one are allowed, because one edit can break several rules: turning
// the second gun into a Hand gun leaves two Hand guns and no Electric gun. SecondGunOfAType and
// MissingGunType therefore make the same edit, and each looks for its own message.
TEST_P(Rules, BreakingTheRuleGivesItsMessage) {
  const Case& c = GetParam();
  // Here Shipped() comes from the fixture and gives the files that go into the loader, not loaded
  // content. Each case edits an object of its own that starts from the shipped state, so a case
  // shows the effect of its own edits only and the order in which the tests run does not matter.
  grimward::ContentFiles files = Shipped();
  // The edits go in one after another, so when two of them touch the same array, the indexes in
  // the later path count the elements as the earlier edit left them.
  for (const auto& e : c.edits) Apply(files, e);
  // The whole folder is loaded, not just the edited file, because many rules compare files.
  // DeathLongerThanTheRemovalDelay sets a clip to 1.5 s in animations.json, and the problem
  // appears in enemies.json at the rig of EnemyScorpling, where the clip meets the removal delay
  // of 1 s.
  grimward::ContentLoad load = grimward::LoadContent(files);
  // Needed because the severity check in the loop runs only on a match. Without this flag, a
  // warning case whose warning is no longer given would pass: the loop would check nothing and the
  // content would still load.
  bool found = false;
  // The loop does not stop at the first match. If the fragment fits several problems, each of them
  // must have the expected severity, so a message given once as an error and once as a warning
  // fails the case.
  for (const auto& p : load.report.problems)
    if (p.Text().find(c.message) != std::string::npos) {
      found = true;
      // This looks at the one problem the case is about, while the content check below depends on
      // the whole report. An error case could end with null content because of some other error
      // although its own rule had sunk to a warning; only this line would show it. EXPECT lets the
      // later checks run as well, so a failing case tells everything at once.
      EXPECT_EQ(p.error(), c.error) << p.Text();
    }
  // A message that was reworded, or that moved to another path, fails here. The full listing is
  // printed so the new text can be compared with the expected fragment without running the loader
  // again.
  EXPECT_TRUE(found) << c.name << ": expected \"" << c.message << "\" in\n" << Listing(load.report);
  // An error case asks only that the content is withheld. A warning case is stricter: its edit
  // must not break an error rule anywhere in the folder, or the content would be null and the case
  // would fail even with its warning in the report. ExtraOnAGunThatIgnoresIt thus names a template
  // that exists, bolt_electric, since an unknown one would be a different problem.
  if (c.error)
    EXPECT_EQ(load.content, nullptr) << "an error must stop the content";
  else
    EXPECT_NE(load.content, nullptr) << "a warning must not stop the content\n"
                                     << Listing(load.report);
}

// GoogleTest calls this once for each case to get the end of the test's name. Without it the cases
// would be numbered by position, and a case added in the middle would rename the ones behind it.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// ---- audio.json ----
INSTANTIATE_TEST_SUITE_P(Audio, Rules,
                         ::testing::Values(Case{"SilentClip",
                                                {{"audio.json", "/clips/hit/length", "0"}},
                                                "audio.json:/clips/hit/length: must be > 0"},
                                           Case{"TooLoud",
                                                {{"audio.json", "/clips/hit/vol", "1.01"}},
                                                "audio.json:/clips/hit/vol: must be in 0..1"},
                                           Case{"NegativeVolume",
                                                {{"audio.json", "/clips/hit/vol", "-0.1"}},
                                                "audio.json:/clips/hit/vol: must be in 0..1"},
                                           Case{"RoleWithoutClip",
                                                {{"audio.json", "/roles/bgm", "\"music\""}},
                                                "audio.json:/roles/bgm: unknown sound \"music\""},
                                           Case{"MissingRole",
                                                {{"audio.json", "/roles/jingle", ""}},
                                                "audio.json:/roles/jingle: missing"}),
                         CaseName);

// ---- animations.json ----
INSTANTIATE_TEST_SUITE_P(
    Animations, Rules,
    ::testing::Values(
        Case{"EventAfterClipEnd",
             {{"animations.json", "/rigs/hero/overlays/isShoot/events/0/t", "5"}},
             "animations.json:/rigs/hero/overlays/isShoot/events/0/t: must be in 0..0.6"},
        Case{"EventBeforeClipStart",
             {{"animations.json", "/rigs/pet/states/2/events/0/t", "-0.1"}},
             "animations.json:/rigs/pet/states/2/events/0/t: must be in 0..0.6"},
        Case{"HeroWithoutShootOverlay",
             {{"animations.json", "/rigs/hero/overlays/isShoot", ""}},
             "animations.json:/rigs/hero/overlays: needs an isShoot overlay"},
        Case{"ShootOverlayWithoutShootDone",
             {{"animations.json", "/rigs/hero/overlays/isShoot/events/1", ""}},
             "animations.json:/rigs/hero/overlays/isShoot/events: needs an event calling "
             "SHootDone"},
        Case{"HeroMissingDeathState",
             {{"animations.json", "/rigs/hero/states/3", ""}},
             "animations.json:/rigs/hero/states: needs states 0..3"},
        Case{"BossMissingDieState",
             {{"animations.json", "/rigs/boss/states/5", ""}},
             "animations.json:/rigs/boss/states: needs states 0..5"},
        Case{"EnemyWithoutAttackDone",
             {{"animations.json", "/rigs/enemy_melee/states/2/events/1", ""}},
             "animations.json:/rigs/enemy_melee: needs an event calling AttackDone"},
        Case{"BossWithoutSkillDone",
             {{"animations.json", "/rigs/boss/states/2/events/1", ""},
              {"animations.json", "/rigs/boss/states/3/events/1", ""},
              {"animations.json", "/rigs/boss/states/4/events/1", ""}},
             "animations.json:/rigs/boss: needs an event calling SkillDone"},
        Case{"ZeroLengthClip",
             {{"animations.json", "/rigs/pickup/states/0/len", "0"}},
             "animations.json:/rigs/pickup/states/0/len: must be > 0"},
        Case{"RedZoneWithoutHideClip",
             {{"animations.json", "/rigs/red_zone/states/2/clip", "\"Hide\""}},
             "animations.json:/rigs/red_zone: needs a RedZone_Hide clip"},
        Case{"RedZoneWithoutHideEF",
             {{"animations.json", "/rigs/red_zone/states/2/events/0/call", "\"Hide\""}},
             "animations.json:/rigs/red_zone: needs an event calling HideEF"},
        Case{"ClipNameTwice",
             {{"animations.json", "/rigs/pickup/states/1/clip", "\"bob\""}},
             "animations.json:/rigs/pickup/states/1/clip: clip name used twice"},
        Case{"UnknownRigKind",
             {{"animations.json", "/rigs/pet/kind", "\"Dragon\""}},
             "animations.json:/rigs/pet/kind: unknown name \"Dragon\""},
        Case{"BossSlotPastFailsafe",
             {{"animations.json", "/rigs/boss/states/3/len", "12"}},
             "animations.json:/rigs/boss/states/3/len: a slot clip of 10 s or more",
             false}),
    CaseName);

// ---- templates.json ----
INSTANTIATE_TEST_SUITE_P(
    Templates, Rules,
    ::testing::Values(
        Case{"BulletWithWrongTag",
             {{"templates.json", "/templates/bullet_hand/tag", "\"Untagged\""}},
             "templates.json:/templates/bullet_hand/tag: BulletPlayer templates are tagged "
             "BulletKnight"},
        Case{"EnemyBulletOnWrongLayer",
             {{"templates.json", "/templates/enemy_bullet/layer", "\"HeroShot\""}},
             "templates.json:/templates/enemy_bullet/layer: BulletEnemy templates go on layer "
             "EnemyShot"},
        Case{"EnemyOnWrongLayer",
             {{"templates.json", "/templates/enemy_unit/layer", "\"FX\""}},
             "templates.json:/templates/enemy_unit/layer: Enemy templates go on layer Enemy"},
        Case{"UnknownTag",
             {{"templates.json", "/templates/model_warden/tag", "\"Hero\""}},
             "templates.json:/templates/model_warden/tag: unknown tag \"Hero\""},
        Case{"UnknownLayer",
             {{"templates.json", "/templates/model_warden/layer", "\"Sky\""}},
             "templates.json:/templates/model_warden/layer: unknown name \"Sky\""},
        Case{"DamageAreaNotATrigger",
             {{"templates.json", "/templates/damage_area/collider/trigger", "false"}},
             "templates.json:/templates/damage_area/collider/trigger: DamageEnemy hits by "
             "trigger contact"},
        Case{"DamageAreaWithoutCollider",
             {{"templates.json", "/templates/bolt_electric/collider", ""}},
             "templates.json:/templates/bolt_electric: TakeDamageKnight needs a collider"},
        Case{"UnitWithoutCollider",
             {{"templates.json", "/templates/enemy_unit/collider", ""}},
             "templates.json:/templates/enemy_unit: Enemy needs a collider"},
        Case{"ZeroRadius",
             {{"templates.json", "/templates/bullet_hand/collider/radius", "0"}},
             "templates.json:/templates/bullet_hand/collider/radius: must be > 0"},
        Case{"FlatBox",
             {{"templates.json", "/templates/damage_area/collider",
               R"({"shape":"Box","size":[1,0,1],"trigger":true})"}},
             "templates.json:/templates/damage_area/collider/size: must be > 0 on every axis"},
        Case{"ZeroSelfHideTime",
             {{"templates.json", "/templates/flash_hand/selfHide/time", "0"}},
             "templates.json:/templates/flash_hand/selfHide/time: must be > 0"},
        Case{"UnknownMesh",
             {{"templates.json", "/templates/model_wolf/visual/0/mesh", "\"torus\""}},
             "templates.json:/templates/model_wolf/visual/0/mesh: unknown mesh \"torus\""},
        Case{"FlatPart",
             {{"templates.json", "/templates/model_wolf/visual/1/size", "[0.6,0,0.7]"}},
             "templates.json:/templates/model_wolf/visual/1/size: must be > 0 on every axis"},
        Case{"EmptyLook",
             {{"templates.json", "/templates/enemy_bullet/looks/3", "[]"}},
             "templates.json:/templates/enemy_bullet/looks/3: needs at least one part"},
        Case{"ParamOfAnotherKind",
             {{"templates.json", "/templates/hit_hand/params", R"({"speedBL":3})"}},
             "templates.json:/templates/hit_hand/params/speedBL: does not apply to Effect"},
        Case{"EnemyBulletWithoutItsPool",
             {{"templates.json", "/templates/enemy_bullet/params/poolBullet", ""}},
             "templates.json:/templates/enemy_bullet/params/poolBullet: an enemy bullet needs "
             "the pool it returns to"},
        Case{"PickupWithOneLook",
             {{"templates.json", "/templates/pickup/looks/1", ""}},
             "templates.json:/templates/pickup/looks: a pickup needs its gold and gem looks (2), "
             "has 1"},
        Case{"FlatCapsule",
             {{"templates.json", "/templates/enemy_unit/collider/height", "0"}},
             "templates.json:/templates/enemy_unit/collider/height: must be > 0"},
        Case{"ImpactPoolOnAHeroBullet",
             {{"templates.json", "/templates/bullet_hand/params/poolEndEF", "\"HitE\""}},
             "templates.json:/templates/bullet_hand/params/poolEndEF: does not apply to "
             "BulletPlayer"},
        Case{"RiseOnABullet",
             {{"templates.json", "/templates/bullet_hand/params/rise", "1"}},
             "templates.json:/templates/bullet_hand/params/rise: does not apply to BulletPlayer"},
        Case{"LineOnAnEffect",
             {{"templates.json", "/templates/hit_hand/params", R"({"line":{"width":1}})"}},
             "templates.json:/templates/hit_hand/params/line: does not apply to Effect"},
        Case{"PickupWithoutRig",
             {{"templates.json", "/templates/pickup/rig", ""}},
             "templates.json:/templates/pickup/rig: a pickup needs a Pickup rig"},
        Case{"PickupWithAnotherRig",
             {{"templates.json", "/templates/pickup/rig", "\"pet\""}},
             "templates.json:/templates/pickup/rig: rig \"pet\" is a Pet rig, needs Pickup"},
        Case{"UnknownRig",
             {{"templates.json", "/templates/txt_hit/rig", "\"nope\""}},
             "templates.json:/templates/txt_hit/rig: unknown rig \"nope\""},
        Case{"UnknownSound",
             {{"templates.json", "/templates/flash_hand/sfx", "\"nope\""}},
             "templates.json:/templates/flash_hand/sfx: unknown sound \"nope\""}),
    CaseName);

// ---- pools.json ----
INSTANTIATE_TEST_SUITE_P(
    Pools, Rules,
    ::testing::Values(
        Case{"MissingEffectPool",
             {{"pools.json", "/pools/0", ""}},
             "pools.json:/pools: missing pool BulletE"},
        Case{"MissingEnemyPool",
             {{"pools.json", "/pools/16", ""}},
             "pools.json:/pools: missing pool EnemyWorm"},
        Case{"PoolTwice",
             {{"pools.json", "/pools/17", R"({"type":"HitE","template":"impact_enemy"})"}},
             "pools.json:/pools/17/type: pool HitE listed twice"},
        Case{"PoolOfTheWrongKind",
             {{"pools.json", "/pools/2/template", "\"enemy_unit\""}},
             "pools.json:/pools/2/template: template \"enemy_unit\" is Enemy, needs Effect"},
        Case{"UnknownTemplate",
             {{"pools.json", "/pools/2/template", "\"nope\""}},
             "pools.json:/pools/2/template: unknown template \"nope\""},
        Case{"EffectThatNeverHides",
             {{"templates.json", "/templates/impact_enemy/selfHide", ""}},
             "pools.json:/pools/2/template: pool HitE needs a template that hides itself"},
        Case{"EffectThatHidesOutsideItsPool",
             {{"templates.json", "/templates/spawn_portal/selfHide/mode", "\"obj\""}},
             "pools.json:/pools/7/template: pool EFSpawn needs a template that hides itself"},
        Case{"UnitThatHidesItself",
             {{"templates.json", "/templates/enemy_unit/selfHide", R"({"mode":"pool","time":1})"}},
             "pools.json:/pools/8/template: a unit pool's template must not hide itself"},
        Case{"LobWithoutGravity",
             {{"templates.json", "/templates/enemy_lob/body/gravity", "false"}},
             "pools.json:/pools/1/template: FlashE carries the lobbed shots"},
        Case{"StraightShotWithGravity",
             {{"templates.json", "/templates/enemy_bullet/body/gravity", "true"}},
             "pools.json:/pools/0/template: BulletE shots fly straight"},
        Case{"BulletReturnsToAnotherPool",
             {{"templates.json", "/templates/enemy_lob/params/poolBullet", "\"BulletE\""}},
             "pools.json:/pools/1/template: template returns its bullets to pool BulletE, not "
             "FlashE"}),
    CaseName);

// ---- guns.json ----
INSTANTIATE_TEST_SUITE_P(
    Guns, Rules,
    ::testing::Values(
        Case{"SecondGunOfAType",
             {{"guns.json", "/guns/1/type", "\"Hand\""}},
             "guns.json:/guns/1/type: a second Hand gun"},
        Case{"MissingGunType",
             {{"guns.json", "/guns/1/type", "\"Hand\""}},
             "guns.json:/guns: missing the Electric gun"},
        Case{"BulletThatIsNotABullet",
             {{"guns.json", "/guns/0/bullet", "\"flash_hand\""}},
             "guns.json:/guns/0/bullet: template \"flash_hand\" is Effect, needs BulletPlayer"},
        Case{"BulletWithoutLifetime",
             {{"templates.json", "/templates/bullet_heal/selfHide", ""}},
             "guns.json:/guns/4/bullet: template \"bullet_heal\" needs a lifetime"},
        Case{"FlashThatNeverHides",
             {{"templates.json", "/templates/flash_spread/selfHide", ""}},
             "guns.json:/guns/2/flash: template \"flash_spread\" must hide itself"},
        Case{"HitThatHidesIntoAPool",
             {{"templates.json", "/templates/hit_hand/selfHide/mode", "\"pool\""}},
             "guns.json:/default/hit: template \"hit_hand\" must hide itself"},
        Case{"ElectricWithoutItsBolt",
             {{"guns.json", "/guns/1/extra", ""}},
             "guns.json:/guns/1/extra: Electric guns need their damage area"},
        Case{"BoomExtraThatDealsNoDamage",
             {{"guns.json", "/guns/3/extra", "\"hit_boom\""}},
             "guns.json:/guns/3/extra: template \"hit_boom\" is Effect, needs TakeDamageKnight"},
        Case{"ExtraThatNeverHides",
             {{"templates.json", "/templates/blast_boom/selfHide", ""}},
             "guns.json:/guns/3/extra: template \"blast_boom\" must hide itself"},
        Case{"ZeroSpeed",
             {{"guns.json", "/default/speed", "0"}},
             "guns.json:/default/speed: must be > 0"},
        Case{"UnknownShotSound",
             {{"guns.json", "/guns/0/sfxShoot", "\"bang\""}},
             "guns.json:/guns/0/sfxShoot: unknown sound \"bang\""},
        Case{"UnknownHitSound",
             {{"guns.json", "/default/sfxHit", "\"thud\""}},
             "guns.json:/default/sfxHit: unknown sound \"thud\""},
        Case{"UnknownGunModel",
             {{"guns.json", "/guns/4/model", "\"gun_laser\""}},
             "guns.json:/guns/4/model: unknown template \"gun_laser\""},
        Case{"ExtraOnAGunThatIgnoresIt",
             {{"guns.json", "/guns/2/extra", "\"bolt_electric\""}},
             "guns.json:/guns/2/extra: only Electric and Boom guns use an extra effect",
             false},
        Case{"BulletFallsShortOfTheSearchRadius",
             {{"guns.json", "/guns/3/speed", "5"}},
             "guns.json:/guns/3/bullet: lifetime x speed = 15 u, short of the 30 u search radius",
             false}),
    CaseName);

// ---- heroes.json ----
INSTANTIATE_TEST_SUITE_P(
    Heroes, Rules,
    ::testing::Values(
        Case{"ThreeHeroes",
             {{"heroes.json", "/heroes/3", ""}},
             "heroes.json:/heroes: needs >= 4 heroes"},
        Case{"IdNotItsIndex",
             {{"heroes.json", "/heroes/2/id", "5"}},
             "heroes.json:/heroes/2/id: must equal its index 2"},
        Case{"FreeHero",
             {{"heroes.json", "/heroes/1/gemUnlock", "0"}},
             "heroes.json:/heroes/1/gemUnlock: must be > 0"},
        Case{"NoLevels",
             {{"heroes.json", "/heroes/1/maxLevel", "0"}},
             "heroes.json:/heroes/1/maxLevel: must be >= 1"},
        Case{"MissingStat",
             {{"heroes.json", "/heroes/0/base/Dodge", ""}},
             "heroes.json:/heroes/0/base/Dodge: missing"},
        Case{"RigOfAnotherKind",
             {{"heroes.json", "/heroes/0/rig", "\"pet\""}},
             "heroes.json:/heroes/0/rig: rig \"pet\" is a Pet rig, needs Hero"},
        Case{"ModelThatIsNotAModel",
             {{"heroes.json", "/heroes/0/model", "\"bullet_hand\""}},
             "heroes.json:/heroes/0/model: template \"bullet_hand\" is BulletPlayer, needs "
             "Model"},
        Case{"ZeroSpeed",
             {{"heroes.json", "/controller/speed", "0"}},
             "heroes.json:/controller/speed: must be > 0"},
        Case{"NegativeImmortality",
             {{"heroes.json", "/controller/timeImmortal", "-1"}},
             "heroes.json:/controller/timeImmortal: must be >= 0"},
        Case{"ShootClipNotShorterThanTheCycle",
             {{"heroes.json", "/controller/timeAttack", "0.6"}},
             "heroes.json:/heroes/0/rig: the shoot clip (0.6 s) is not shorter than timeAttack",
             false},
        Case{"DamageTooLowForTheEye",
             {{"heroes.json", "/heroes/0/base/Damage", "64"}},
             "heroes.json:/heroes/0/base/Damage: damage 15 + base below 80",
             false},
        Case{"CriticalHitsThatHeal",
             {{"heroes.json", "/heroes/1/base/CritDamage", "-101"}},
             "heroes.json:/heroes/1/base/CritDamage: critical damage below 100 %",
             false}),
    CaseName);

// ---- enemies.json ----
INSTANTIATE_TEST_SUITE_P(
    Enemies, Rules,
    ::testing::Values(
        Case{"UnsetHealth",
             {{"enemies.json", "/enemies/EnemyWolf/healthDefault", "0"}},
             "enemies.json:/enemies/EnemyWolf/healthDefault: must be > 0 (0 means unset)"},
        Case{"MissingType",
             {{"enemies.json", "/enemies/EnemySpike", ""}},
             "enemies.json:/enemies: missing EnemySpike"},
        Case{"UnknownType",
             {{"enemies.json", "/enemies/EnemyDragon", R"({})"}},
             "enemies.json:/enemies/EnemyDragon: unknown enemy type"},
        Case{"WalkerThatCannotWalk",
             {{"enemies.json", "/enemies/EnemyWolf/agent/speed", "0"}},
             "enemies.json:/enemies/EnemyWolf/agent/speed: a walking enemy (canMove) needs "
             "speed > 0"},
        Case{"LobFromAStraightPool",
             {{"enemies.json", "/enemies/EnemyWorm/projectilePool", "\"BulletE\""}},
             "enemies.json:/enemies/EnemyWorm/projectilePool: Catapult shots need a pool whose "
             "template has gravity"},
        Case{"StraightShotFromTheLobPool",
             {{"enemies.json", "/enemies/EnemySnake/projectilePool", "\"FlashE\""}},
             "enemies.json:/enemies/EnemySnake/projectilePool: only Catapult shots use a "
             "gravity template"},
        Case{"ShotFromAnEffectPool",
             {{"enemies.json", "/enemies/EnemySnake/projectilePool", "\"HitE\""}},
             "enemies.json:/enemies/EnemySnake/projectilePool: must be BulletE or FlashE"},
        Case{"DeathLongerThanTheRemovalDelay",
             {{"animations.json", "/rigs/enemy_melee/states/3/len", "1.5"}},
             "enemies.json:/enemies/EnemyScorpling/rig: the death clip (1.5 s) outlasts the 1 s "
             "removal delay"},
        Case{"RigOfAnotherKind",
             {{"enemies.json", "/enemies/EnemyWolf/rig", "\"hero\""}},
             "enemies.json:/enemies/EnemyWolf/rig: rig \"hero\" is a Hero rig, needs Enemy"},
        Case{"UnknownMotion",
             {{"enemies.json", "/enemies/EnemyWind/motion", "\"Zigzag\""}},
             "enemies.json:/enemies/EnemyWind/motion: unknown name \"Zigzag\""},
        Case{"NegativeLook",
             {{"enemies.json", "/enemies/EnemyWind/projectileLook", "-1"}},
             "enemies.json:/enemies/EnemyWind/projectileLook: must be >= 0"},
        Case{"NegativeDamage",
             {{"enemies.json", "/enemies/EnemyWolf/damageDefault", "-1"}},
             "enemies.json:/enemies/EnemyWolf/damageDefault: must be >= 0"},
        Case{"NegativeAgentSpeed",
             {{"enemies.json", "/enemies/EnemySpike/agent/speed", "-1"}},
             "enemies.json:/enemies/EnemySpike/agent/speed: must be >= 0"},
        Case{"StillProjectile",
             {{"enemies.json", "/enemies/EnemyIcicle/projectileSpeed", "0"}},
             "enemies.json:/enemies/EnemyIcicle/projectileSpeed: must be > 0"},
        Case{"ZeroSearchRadius",
             {{"enemies.json", "/enemies/EnemyIcicle/rankCheck", "0"}},
             "enemies.json:/enemies/EnemyIcicle/rankCheck: must be > 0"},
        Case{"RangeBeyondSearch",
             {{"enemies.json", "/enemies/EnemySnake/rangeAttack", "30"}},
             "enemies.json:/enemies/EnemySnake/rangeAttack: attack range reaches past the "
             "search radius",
             false},
        Case{"LookPastTheTemplate",
             {{"enemies.json", "/enemies/EnemySnake/projectileLook", "8"}},
             "enemies.json:/enemies/EnemySnake/projectileLook: the bullet template has 8 looks",
             false}),
    CaseName);

// ---- maps.json ----
INSTANTIATE_TEST_SUITE_P(
    Maps, Rules,
    ::testing::Values(
        Case{"TurnWithNoGroups",
             {{"maps.json", "/maps/0/turns/1/groups", "[]"}},
             "maps.json:/maps/0/turns/1/groups: needs >= 1 group (turn never clears)"},
        Case{"BossTurnWithNoGroups",
             {{"maps.json", "/maps/7/turns/2/groups", "[]"}},
             "maps.json:/maps/7/turns/2/groups: needs >= 1 group (turn never clears)"},
        Case{"MapWithNoTurns",
             {{"maps.json", "/maps/2/turns", "[]"}},
             "maps.json:/maps/2/turns: needs >= 1 turn"},
        Case{"NoMaps", {{"maps.json", "/maps", "[]"}}, "maps.json:/maps: needs >= 1 map"},
        Case{"ZeroCount",
             {{"maps.json", "/maps/1/turns/0/groups/1/count", "0"}},
             "maps.json:/maps/1/turns/0/groups/1/count: must be >= 1"},
        Case{"LevelTooHigh",
             {{"maps.json", "/maps/1/turns/0/groups/1/level", "201"}},
             "maps.json:/maps/1/turns/0/groups/1/level: must be in 0..200"},
        Case{"NegativeLevel",
             {{"maps.json", "/maps/1/turns/0/groups/1/level", "-1"}},
             "maps.json:/maps/1/turns/0/groups/1/level: must be in 0..200"},
        Case{"NegativeBossLevel",
             {{"maps.json", "/maps/0/turns/2/boss/level", "-1"}},
             "maps.json:/maps/0/turns/2/boss/level: must be in 0..200"},
        Case{"ZeroTurnTime",
             {{"maps.json", "/maps/0/turns/0/timeTurn", "0"}},
             "maps.json:/maps/0/turns/0/timeTurn: must be > 0"},
        Case{"UnknownEnemy",
             {{"maps.json", "/maps/0/turns/0/groups/0/type", "\"EnemyGoblin\""}},
             "maps.json:/maps/0/turns/0/groups/0/type: unknown name \"EnemyGoblin\""},
        Case{"UnknownBoss",
             {{"maps.json", "/maps/0/turns/2/boss/type", "\"BossGoblin\""}},
             "maps.json:/maps/0/turns/2/boss/type: unknown name \"BossGoblin\""},
        Case{"MapIdTwice",
             {{"maps.json", "/maps/1/id", "\"meadow\""}},
             "maps.json:/maps/1/id: map id \"meadow\" used twice"},
        Case{"CounterThatNeverReachesZero",
             {{"maps.json", "/maps/0/turns/0/totalEnemy", "5"}},
             "maps.json:/maps/0/turns/0/totalEnemy: differs from the sum of counts (4)",
             false},
        Case{"SpawnsOvershoot",
             {{"maps.json", "/maps/0/turns/0/groups/0/count", "9"}},
             "maps.json:/maps/0/turns/0/groups/0: spawn period 0.888889 s is under 1 s",
             false},
        Case{"EnemyThatPaysNothing",
             {{"enemies.json", "/enemies/EnemyScorpling/healthDefault", "90"}},
             "maps.json:/maps/0/turns/0/groups/0: EnemyScorpling has 90 health at level 0",
             false},
        Case{"LastTurnWithoutBoss",
             {{"maps.json", "/maps/0/turns/2/boss", ""}},
             "maps.json:/maps/0/turns/2: the last turn has no boss",
             false}),
    CaseName);

// ---- scene.json ----
INSTANTIATE_TEST_SUITE_P(
    Scene, Rules,
    ::testing::Values(Case{"OnePetPoint",
                           {{"scene.json", "/petPoints/1", ""}},
                           "scene.json:/petPoints: needs >= 2 pet points"},
                      Case{"HeroStartsOutsideHome",
                           {{"scene.json", "/heroStart", "[0,0,37]"}},
                           "scene.json:/heroStart: must be in the home zone (z <= 36)"},
                      Case{"HouseTooClose",
                           {{"scene.json", "/house", "[0,0,57.9]"}},
                           "scene.json:/house: must be >= 50 u from heroStart"},
                      Case{"FreeBridge",
                           {{"scene.json", "/bridges/1/price", "0"}},
                           "scene.json:/bridges/1/price: must be > 0"},
                      Case{"BridgeIdNotItsIndex",
                           {{"scene.json", "/bridges/1/id", "0"}},
                           "scene.json:/bridges/1/id: must equal its index 1"},
                      Case{"NoGround",
                           {{"scene.json", "/ground", "[]"}},
                           "scene.json:/ground: needs >= 1 ground"},
                      Case{"FlatWall",
                           {{"scene.json", "/walls/0/size", "[0,3,1]"}},
                           "scene.json:/walls/0/size: must be > 0 on every axis"},
                      Case{"TouchAreaPastTheScreen",
                           {{"scene.json", "/joystick/touchArea", "1.5"}},
                           "scene.json:/joystick/touchArea: must be in (0, 1]"},
                      Case{"LongReachTrap",
                           {{"scene.json", "/holeTraps/0/reach", "12.5"}},
                           "scene.json:/holeTraps/0/reach: reach above 12 u",
                           false}),
    CaseName);

}  // namespace

namespace {
using namespace content_test;

// Values right at a rule's limit are fine: no problem at that path.
TEST(RuleLimits, ValuesAtTheLimitPass) {
  // The counterpart of the broken cases: a value still allowed, next to one that is not. The two
  // tables together fix where a rule turns over. Nine enemies in the first group give a spawn
  // period of 0.888889 s, which is 8 s / 9, and a warning; the entry OneSpawnPerSecond uses 8,
  // which gives 8 / 8 = 1 s exactly, and must pass, because the rule speaks of periods under 1 s.
  struct Limit {
    // Only printed with a failure. The limits share one test, so unlike the names of the cases
    // above it is not part of a test's name and cannot be used in a filter.
    const char* name;
    // Several edits serve two purposes. They try both ends of a range at once, as LevelsZeroAnd200
    // does with two groups for 0..200, or they keep a neighbouring rule satisfied.
    // StartOnTheHomeEdge puts the hero at z = 36 and the house at z = 95, so they are 59 u apart
    // and the rule of at least 50 u still holds.
    std::vector<Edit> edits;
    // A file and path without a reason, so the wording of a problem does not matter. It names the
    // place where the rule reports, which may lie above the edited value (heroes.json:/controller
    // for timeImmortal) or in another file: Health100PaysOne edits enemies.json but watches the
    // first group in maps.json, because that is where a health of 90 is reported.
    const char* path;  // no problem may name it
  };
  // Where the limit itself is allowed, the entry sits exactly on it: 0 and 0.6 s for an event in
  // the 0.6 s shoot clip, 12 u for a trap's reach, 1 for a volume. Where the limit is already too
  // much, the entry stays just inside: timeAttack is 0.61 because 0.6 equals the clip's length and
  // warns, the attack range is 29.9 because 30 warns, and the slot clip is 9.9 s because the
  // warning begins at 10 s. A comparison changed from < to <= in the loader shows up here.
  const Limit limits[] = {
      {"BulletReachesExactly30",
       {{"guns.json", "/guns/0/speed", "12"}},
       "guns.json:/guns/0/bullet"},
      {"HouseExactly50Away", {{"scene.json", "/house", "[0,0,58]"}}, "scene.json:/house"},
      {"StartOnTheHomeEdge",
       {{"scene.json", "/heroStart", "[0,0,36]"}, {"scene.json", "/house", "[0,0,95]"}},
       "scene.json:/heroStart"},
      {"TrapReach12", {{"scene.json", "/holeTraps/0/reach", "12"}}, "scene.json:/holeTraps/0"},
      {"OneSpawnPerSecond",
       {{"maps.json", "/maps/0/turns/0/groups/0/count", "8"}},
       "maps.json:/maps/0/turns/0/groups/0"},
      {"Health100PaysOne",
       {{"enemies.json", "/enemies/EnemyScorpling/healthDefault", "100"}},
       "maps.json:/maps/0/turns/0/groups/0"},
      {"ShootClipJustShorter",
       {{"heroes.json", "/controller/timeAttack", "0.61"}},
       "heroes.json:/heroes/0/rig"},
      {"EventAtTheClipEnd",
       {{"animations.json", "/rigs/hero/overlays/isShoot/events/1/t", "0.6"}},
       "animations.json:/rigs/hero"},
      {"EventAtTheClipStart",
       {{"animations.json", "/rigs/hero/overlays/isShoot/events/0/t", "0"}},
       "animations.json:/rigs/hero"},
      {"LevelsZeroAnd200",
       {{"maps.json", "/maps/1/turns/0/groups/0/level", "0"},
        {"maps.json", "/maps/1/turns/0/groups/1/level", "200"}},
       "maps.json:/maps/1/turns/0/groups"},
      {"DeathClipOfOneSecond",
       {{"animations.json", "/rigs/enemy_melee/states/3/len", "1.0"}},
       "enemies.json:/enemies/EnemyScorpling/rig"},
      {"RangeJustInsideSearch",
       {{"enemies.json", "/enemies/EnemySnake/rangeAttack", "29.9"}},
       "enemies.json:/enemies/EnemySnake/rangeAttack"},
      {"LastLook",
       {{"enemies.json", "/enemies/EnemySnake/projectileLook", "7"}},
       "enemies.json:/enemies/EnemySnake/projectileLook"},
      {"Damage65", {{"heroes.json", "/heroes/0/base/Damage", "65"}}, "heroes.json:/heroes/0/base"},
      {"CritDamageMinus100",
       {{"heroes.json", "/heroes/1/base/CritDamage", "-100"}},
       "heroes.json:/heroes/1/base"},
      {"SlotJustUnder10s",
       {{"animations.json", "/rigs/boss/states/3/len", "9.9"}},
       "animations.json:/rigs/boss"},
      {"HarmlessEnemy",
       {{"enemies.json", "/enemies/EnemyWolf/damageDefault", "0"}},
       "enemies.json:/enemies/EnemyWolf"},
      {"NoImmortality",
       {{"heroes.json", "/controller/timeImmortal", "0"}},
       "heroes.json:/controller"},
      {"ColourLimits",
       {{"templates.json", "/templates/flash_hand/visual/0/color", "[0,0,0,0]"},
        {"templates.json", "/templates/hit_hand/visual/0/color", "[1,1,1,1]"}},
       "templates.json:/templates"},
      {"FullVolume", {{"audio.json", "/clips/hit/vol", "1"}}, "audio.json:/clips/hit"},
      {"WholeScreenTouch", {{"scene.json", "/joystick/touchArea", "1"}}, "scene.json:/joystick"},
  };
  // Some limits rest on a small sum. Damage65 gives 15 + 65 = 80, which is not below 80, while the
  // 64 of DamageTooLowForTheEye gives 79 and warns. Looks are counted from 0, so with 8 looks the
  // index 7 is the last one and 8 is one too many. Critical damage may go down to -100, where -101
  // already warns. The checks in the loop are EXPECTs, so one failing limit does not hide the ones
  // after it.
  for (const auto& l : limits) {
    // Made anew in each round, so the limits do not add up. With one object for the loop, the hero
    // moved to z = 36 would still stand there in the later rounds, and a failure could come from
    // an edit that belongs to another entry.
    grimward::ContentFiles files = Shipped();
    // The same step as for the broken cases, so a limit and its broken neighbour differ only in
    // the value: the house at z = 58 passes here, and at z = 57.9 it is refused in HouseTooClose.
    for (const auto& e : l.edits) Apply(files, e);
    // Rules between files are at work here too. DeathClipOfOneSecond changes only animations.json,
    // but whether it passes is decided where the enemy that uses the rig is compared with its
    // removal delay: 1.0 s does not outlast 1 s.
    auto load = grimward::LoadContent(files);
    // The path is asked for directly because many of these rules only warn. A warning does not
    // stop the content, so a limit that had moved, such as the spawn period or the reach of a
    // trap, would go unnoticed if the test merely saw that the folder loads.
    EXPECT_FALSE(load.report.Mentions(l.path)) << l.name << "\n" << Listing(load.report);
    // The check above covers a single place in the report. This one catches an edit that respects
    // its own limit and breaks a rule elsewhere, as a start at z = 36 would if the house were left
    // less than 50 u away.
    EXPECT_TRUE(load.report.ok()) << l.name;
  }
}

}  // namespace
