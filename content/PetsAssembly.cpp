/*
 * Assembles the dragon and eye stations with their pets, bolts and beams from the content set.
 * BuildPetStations is the way in: for each kind it finds the station root and panel, then runs a
 * builder that adds the controller, fills the panel and creates the pets. Both kinds of pet get
 * their common parts from BuildPetBody and are created inactive, with the controller's list
 * referring to them. Bolts and beams are prefabs, prepared once per station and shared by its
 * pets.
 */
#include "content/PetsAssembly.h"

#include <string>

#include "content/PanelKit.h"
#include "content/TemplateBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "engine/ui/Widgets.h"
#include "game/allies/ColBLDragon.h"
#include "game/allies/LazerEyed.h"
#include "game/allies/NPCBulletBot.h"
#include "game/allies/NPCELaseBot.h"
#include "game/allies/PetDragonControl.h"
#include "game/allies/PetEyedControl.h"
#include "game/allies/UIUpgradeDragon.h"
#include "game/enemies/Traps.h"
#include "game/foundation/Layers.h"
#include "game/hero/PlayerControl.h"
#include "game/hud/UITimeLife.h"
#include "game/skills/MoveObj.h"
#include "game/state/GameControl.h"
#include "game/stations/StationBase.h"

namespace grimward {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

constexpr float kBoltSpeed = 14;
// The dragons' list on the 1300 x 800 panel: below the close button's bottom edge (y 315).
constexpr Vec2 kDragonRow{1180, 160};
// The list spans y -385 to 295, which leaves 20 units under the close button and 15 above the
// panel's lower edge at -400. Four rows with gaps take 4 x 160 + 3 x 10 = 670 of the 680 height.
constexpr Vec2 kListAt{0, -45}, kListSize{1180, 680};

using kit::Picture;
using kit::Text;

GameObject& Ui(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
  return kit::Widget(w, parent, name, at, size);
}
// Unlike kit::Tap, the caption is a child object named "txt", so prices and icons can be added as
// further children beside it.
engine::Button& Button(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                       const std::string& caption) {
  GameObject& go = Ui(w, parent, name, at, size);
  auto& bg = go.AddComponent<engine::Image>();
  bg.sprite = "button";
  bg.color = {0.25f, 0.45f, 0.3f, 1};
  auto& b = go.AddComponent<engine::Button>();
  Text(w, go, "txt", {0, 0}, size, 30, caption);
  return b;
}

// The energy bar over a pet: a world-space canvas with a filled image.
UITimeLife& EnergyBar(World& w, GameObject& pet, float height) {
  GameObject& root = Ui(w, pet, "uiTime", {0, 0}, {120, 18});
  // Ui places widgets in the parent's plane only, so the lift above the pet is set afterwards.
  root.transform().set_localPosition({0, height, 0});
  // Brings panel units down to world size: 120 x 18 becomes 1.2 x 0.18 on a pet of scale 1.
  root.transform().set_localScale({0.01f, 0.01f, 0.01f});
  root.AddComponent<engine::Canvas>().mode = engine::Canvas::Mode::World;
  Picture(w, root, "Back", {0, 0}, {120, 18}, "bar_back", {0, 0, 0, 0.7f});
  // Two units smaller than the back on each side, so the back shows as a border around the fill.
  auto& fill = Picture(w, root, "imTimelife", {0, 0}, {116, 14}, "bar_fill", {1, 0.85f, 0.2f, 1});
  fill.filled = true;
  auto& bar = root.AddComponent<UITimeLife>();
  bar.imTimelife = engine::RefTo(fill);
  return bar;
}

// An empty or unknown model name is accepted and simply creates no "Look" child, so code that
// searches for "Look" must allow for its absence.
void BuildModel(World& w, const std::shared_ptr<const ContentSet>& content, GameObject& under,
                const std::string& model) {
  if (!model.empty() && content->Template(model))
    TemplatePrefab(content, model).build(w.CreateEmpty("Look", &under.transform()), w);
}

// The parts both pet kinds share: body, animated model (with the kind's event relay), muzzle,
// energy bar and flight values.
template <class Relay>
void BuildPetBody(World& w, const std::shared_ptr<const ContentSet>& content, PetMotion& pet,
                  PlayerControl& hero, const std::string& model, const std::string& rig,
                  const PetTuning& t, const std::string& sfx, const std::string& hit) {
  GameObject& go = pet.gameObject();
  // The tree is pet, Body, then Model and PosBullet side by side. The look hangs under Model,
  // where the animator is, while the muzzle follows Body alone.
  GameObject& body = w.CreateEmpty("Body", &go.transform());
  // The layer is copied from the pet, so the caller must set it before calling this function.
  body.layer = go.layer;
  GameObject& look = w.CreateEmpty("Model", &body.transform());
  look.layer = go.layer;
  BuildModel(w, content, look, model);
  auto& anim = look.AddComponent<engine::Animator>();
  // Without a rig the animator still exists but has no controller from here, so the pet's Anim
  // link is valid either way.
  if (const RigData* r = content->Rig(rig)) anim.controller = BuildAnimController(*r);
  // The relay sits on the same object as the animator and points back to the pet, which is how the
  // model's animation events can reach the controller two levels up.
  look.AddComponent<Relay>().parent = engine::RefTo(pet);
  GameObject& muzzle = w.CreateEmpty("PosBullet", &body.transform());
  muzzle.transform().set_localPosition({0, 0.1f, 0.7f});
  pet.Body = body.ref();
  pet.Anim = engine::RefTo(anim);
  pet.PosBullet = muzzle.ref();
  pet.uiTime = engine::RefTo(EnergyBar(w, go, 1.1f));
  pet.Player = engine::RefTo(hero);
  pet.layerCheckEnemy = masks::Enemy;
  pet.RankCheck = t.rankCheck;
  pet.rangeAttack = t.rangeAttack;
  pet.timeDelayAttack = t.timeDelayAttack;
  pet.limitRange = t.limitRange;
  // Both speeds start from the one tuning value; setting speed alone would leave tempSpeed at its
  // own default.
  pet.speed = pet.tempSpeed = t.speed;
  pet.PosReturnHome = t.posReturnHome;
  pet.AudShot = ClipOf(*content, sfx);
  // The hit effect is optional: with an empty or unknown name EFHit stays as it was. The eyes pass
  // an empty name, because their beam carries its own hit glow.
  if (!hit.empty() && content->Template(hit)) pet.EFHit = TemplatePrefab(content, hit);
}

// The position is set as a world position after parenting, so the marker stands at the point given
// in the data wherever the station root is.
GameObject& Marker(World& w, GameObject& parent, const std::string& name, Vec3 at,
                   const std::shared_ptr<const ContentSet>& content, const std::string& model) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  go.transform().set_position(at);
  BuildModel(w, content, go, model);
  return go;
}

engine::Prefab DragonBolt(const std::shared_ptr<const ContentSet>& content,
                          const DragonBoltData& b) {
  // Made once, outside the build step, and held by the captured pointer. Every bolt from this
  // prefab therefore shares one stun material, and changing its colour at run time would change
  // them all.
  auto stun = std::make_shared<engine::Material>();
  stun->name = "stun";
  stun->color = b.stunColor;
  return TemplatePrefab(content, b.template_, std::nullopt,
                        [stun](GameObject& bolt, World&, const TemplateData&) {
                          bolt.name = "BLDragon";
                          bolt.AddComponent<MoveObj>().speedBL = kBoltSpeed;
                          auto& col = bolt.AddComponent<ColBLDragon>();
                          col.MaterEfect = stun;
                          // Collects the bolt's visual parts for the collider component; a
                          // template without this child leaves the list empty.
                          if (engine::Transform* looks = bolt.transform().Find(kLooksChild))
                            for (int i = 0; i < looks->childCount(); ++i)
                              col.ListImBL.push_back(looks->GetChild(i).gameObject().ref());
                        });
}

engine::Prefab EyeBeam(const std::shared_ptr<const ContentSet>& content, const EyeBeamData& b) {
  // Content and beam data are captured by value because the build step can run long after this
  // function has returned. The captured pointer also keeps the content alive for the template
  // lookup inside.
  return TemplatePrefab(
      content, b.template_, std::nullopt,
      [content, b](GameObject& beam, World& w, const TemplateData&) {
        beam.name = "BLEyed";
        auto& line = beam.AddComponent<engine::LineRenderer>();
        line.width = b.width;
        line.color = b.color;
        auto& laser = beam.AddComponent<LazerEyed>();
        laser.Line = engine::RefTo(line);
        GameObject& point = w.CreateEmpty("PoinTakeDamage", &beam.transform());
        // The point template is required: b.point must name one that exists in the content,
        // whereas BuildModel accepts a missing name.
        BuildFromTemplate(point, w, *content->Template(b.point));
        laser.PoinTakeDamage = engine::RefTo(point.AddComponent<TakeDamageKnight>());
        // Makes a sphere in the beam's colour on the FX layer and returns its reference. The size
        // applies to all three axes, so the hit glow at 0.6 is twice as wide as the flash at 0.3.
        auto glow = [&](const char* name, float size) {
          GameObject& ef = w.CreateEmpty(name, &beam.transform());
          ef.layer = LayerIndex(GameLayer::FX);
          BuildVisual(w, ef.transform(),
                      {VisualPart{"sphere", {size, size, size}, {}, {}, b.color}});
          return ef.ref();
        };
        laser.EfFlash = glow("EfFlash", 0.3f);
        laser.EfHit = glow("EfHit", 0.6f);
      });
}

}  // namespace

// The template holds both states of a dragon's row on its right side: the unlock button, and the
// prUnlock group with the upgrade and use buttons. They occupy the same area, so only one of them
// should be active at a time.
engine::Prefab DragonRowPrefab() {
  return {
      "ItemUIDragon", true, [](GameObject& root, World& w) {
        root.transform().rect = engine::RectData{};
        root.transform().rect->size = kDragonRow;
        auto& bg = root.AddComponent<engine::Image>();
        bg.color = {0.16f, 0.18f, 0.24f, 1};
        // The background takes no presses, which leaves them to the row's buttons.
        bg.raycastTarget = false;
        auto& row = root.AddComponent<UIUpgradeDragon>();
        // The ring is 140 wide and the icon 110, both on the same centre, so 15 units of ring show
        // on each side.
        row.imframeRound = engine::RefTo(
            Picture(w, root, "imframeRound", {-510, 0}, {140, 140}, "frame_ring", {1, 1, 1, 1}));
        row.imItem = engine::RefTo(
            Picture(w, root, "imItem", {-510, 0}, {110, 110}, "icon_dragon", {1, 1, 1, 1}));
        row.txtName = engine::RefTo(Text(w, root, "txtName", {-250, 52}, {340, 50}, 36));
        row.txtLevel = engine::RefTo(Text(w, root, "txtLevel", {-20, 52}, {160, 50}, 30));
        row.txtInforItem = engine::RefTo(Text(w, root, "txtInforItem", {-170, 4}, {500, 44}, 24));
        row.txtTimeLife = engine::RefTo(Text(w, root, "txtTimeLife", {-170, -46}, {500, 44}, 22));
        // Locked: the unlock price on its button.
        row.btUnlock = engine::RefTo(Button(w, root, "btUnlock", {400, 0}, {300, 110}, "Unlock"));
        // The price and its coin become children of the button, so they are hidden and moved with
        // it. The link must be set before this line reads it.
        GameObject& unlockBt = row.btUnlock->gameObject();
        row.txtCoinUnlock =
            engine::RefTo(Text(w, unlockBt, "txtCoinUnlock", {30, -30}, {180, 44}, 30));
        Picture(w, unlockBt, "imCoin", {-70, -30}, {40, 40}, "icon_gold", {1, 1, 1, 1});
        // Unlocked: the upgrade with its price and the use button.
        GameObject& unlocked = Ui(w, root, "prUnlock", {0, 0}, {10, 10});
        row.prUnlock = unlocked.ref();
        row.btUpgrade =
            engine::RefTo(Button(w, unlocked, "btUpgrade", {330, 0}, {240, 110}, "Upgrade"));
        GameObject& upBt = row.btUpgrade->gameObject();
        row.txtCoinUpgrade =
            engine::RefTo(Text(w, upBt, "txtCoinUpgrade", {25, -32}, {150, 40}, 28));
        row.imCoin = engine::RefTo(
            Picture(w, upBt, "imCoin", {-60, -32}, {36, 36}, "icon_gold", {1, 1, 1, 1}));
        row.btUser = engine::RefTo(Button(w, unlocked, "btUser", {500, 0}, {130, 110}, "Use"));
        // The frame is the row's own background image, not a separate widget.
        row.imFrame = engine::RefTo(bg);
      }};
}

// Builds in the order egg, controller, panel, pets. The rows are not created here; the controller
// gets the row template and the list's content to put them in.
NPCBulletBot& BuildDragonStation(World& w, const std::shared_ptr<const ContentSet>& content,
                                 PlayerControl& hero, GameObject& root, GameObject& panel) {
  const DragonsData& d = content->dragons;
  GameObject& egg = Marker(w, root, "Egg", d.station.home, content, "model_egg");
  auto& glow = w.CreateEmpty("EggGlow", &egg.transform()).AddComponent<engine::ParticleSystem>();
  auto& station = root.AddComponent<NPCBulletBot>();
  station.ListPosEgg = {egg.ref()};
  station.ListParticleEfect = {engine::RefTo(glow)};
  // The egg may have no look, or a look with a single part, and then SkinEgg stays unset.
  // Otherwise the skin is the second child, which must have a MeshRenderer, so the order of the
  // parts in the egg's model matters.
  if (engine::Transform* look = egg.transform().Find("Look"); look && look->childCount() > 1)
    station.SkinEgg =
        engine::RefTo(*look->GetChild(1).gameObject().GetComponent<engine::MeshRenderer>());
  station.Player = engine::RefTo(hero);
  // A first value from the data; BuildPetStations replaces it when the station has a StationBase.
  station.LevelUnlock = d.station.levelUnlock;
  station.PanelNPC = panel.ref();
  station.prItemUIDragon = DragonRowPrefab();
  // Under the title and clear of the close button; more dragons than fit scroll.
  GameObject& list =
      kit::ScrollList(w, panel, "ListDragon", kListAt, kListSize, 1, kDragonRow, {0, 10});
  station.ParentItem = list.ref();
  Text(w, panel, "txtTitle", {0, 360}, {600, 70}, 44, "Dragons");

  // Prepared before the loop so that all dragons fire from the same prefab and share its stun
  // material.
  engine::Prefab bolt = DragonBolt(content, d.bolt);
  for (const DragonPetData& p : d.pets) {
    // Created without a parent, so a dragon does not move or hide with the station root. Id 2, for
    // example, gives the name "Dragon2".
    GameObject& go = w.CreateEmpty("Dragon" + std::to_string(p.id));
    go.layer = LayerIndex(GameLayer::FX);
    // Switched off before its components are added, so the pet is not active while its links are
    // still being filled in.
    go.SetActive(false);
    auto& pet = go.AddComponent<PetDragonControl>();
    BuildPetBody<AnimationDragon>(w, content, pet, hero, p.model, p.rig, p.tuning, p.sfxShot,
                                  d.bolt.hit);
    pet.typeD = p.color;
    pet.BLDragon = bolt;
    pet.imItem = p.icon;
    pet.ColorFrame = p.frameColor;
    // Each dragon has a material of its own here, so the egg colours stay independent of each
    // other.
    pet.matEgg = std::make_shared<engine::Material>();
    pet.matEgg->name = "egg";
    pet.matEgg->color = p.eggColor;
    // Filled by position: the values must follow the order in which the fields of infor are
    // declared, and a new field in the middle would shift those after it.
    pet.infor = {p.id,          p.name,     p.info,        p.level, p.currency,
                 p.unlockPrice, p.timeLife, p.timeUpgrade, {}};
    station.ListDragon.push_back(engine::RefTo(pet));
  }
  return station;
}

// Works like the dragon station, but its panel has three fixed upgrade lines linked straight to
// the controller's fields, so it needs neither a row template nor a scrolling list.
NPCELaseBot& BuildEyeStation(World& w, const std::shared_ptr<const ContentSet>& content,
                             PlayerControl& hero, GameObject& root, GameObject& panel) {
  const EyesData& d = content->eyes;
  GameObject& home = Marker(w, root, "EyeHome", d.station.home, content, "model_eye_home");
  auto& station = root.AddComponent<NPCELaseBot>();
  station.ListPosEyed = {home.ref()};
  station.Player = engine::RefTo(hero);
  station.LevelUnlock = d.station.levelUnlock;
  Text(w, panel, "txtTitle", {0, 360}, {600, 70}, 44, "Seer Eye");
  // One line per upgrade: level, what it gives, the price with the gold icon and its button.
  auto line = [&](const char* key, const char* title, float y, engine::Ref<engine::Label>& lv,
                  engine::Ref<engine::Label>& info, engine::Ref<engine::Label>& price,
                  engine::Ref<engine::Button>& bt) {
    // The key forms the widget names, so "Energy" gives "RowEnergy", "txtLvEnergy" and
    // "btUpEnergy". Rows are 190 high and stand 200 apart, which leaves a gap of 10.
    GameObject& row = Ui(w, panel, std::string("Row") + key, {0, y}, {1180, 190});
    auto& bg = row.AddComponent<engine::Image>();
    bg.color = {0.16f, 0.18f, 0.24f, 1};
    bg.raycastTarget = false;
    Text(w, row, "txtTitle", {-380, 50}, {360, 50}, 36, title);
    lv = engine::RefTo(Text(w, row, std::string("txtLv") + key, {-90, 50}, {200, 50}, 30));
    info = engine::RefTo(Text(w, row, std::string("txtInfor") + key, {-160, -20}, {700, 60}, 26));
    // The button must be linked before the price and coin are made, because both are created as
    // its children through this reference.
    bt = engine::RefTo(Button(w, row, std::string("btUp") + key, {420, 0}, {280, 120}, "Upgrade"));
    price = engine::RefTo(
        Text(w, bt->gameObject(), std::string("txtCoinUp") + key, {30, -34}, {160, 40}, 28));
    Picture(w, bt->gameObject(), "imCoin", {-60, -34}, {36, 36}, "icon_gold", {1, 1, 1, 1});
  };
  // The four references are outputs: the call fills these fields of the station.
  line("Energy", "Energy", 200, station.txtLvEnergy, station.txtInforEnergy,
       station.txtCoinUpEnergy, station.btUpEnergy);
  line("Damage", "Damage", 0, station.txtLvDamage, station.txtInforDamage, station.txtCoinUpDamage,
       station.btUpDamage);
  line("Recovery", "Recovery", -200, station.txtLvRecovery, station.txtInforRecovery,
       station.txtCoinUpRecovery, station.btUpRecovery);

  // One beam prefab serves all the eyes.
  engine::Prefab beam = EyeBeam(content, d.beam);
  for (const EyePetData& e : d.eyes) {
    GameObject& go = w.CreateEmpty("Eye" + std::to_string(e.id));
    go.layer = LayerIndex(GameLayer::FX);
    // Inactive before the components go on, for the same reason as the dragons.
    go.SetActive(false);
    auto& eye = go.AddComponent<PetEyedControl>();
    BuildPetBody<AnimationEyed>(w, content, eye, hero, e.model, e.rig, e.tuning, e.sfxShot, {});
    eye.BLEyed = beam;
    eye.infor.idEyed = e.id;
    eye.infor.Name = e.name;
    eye.infor.Information = e.info;
    eye.infor.Level = e.level;
    eye.infor.typeCoin = e.currency;
    eye.infor.lvEnergy = e.lvEnergy;
    eye.infor.lvDamage = e.lvDamage;
    eye.infor.lvRecovery = e.lvRecovery;
    station.ListEyed.push_back(engine::RefTo(eye));
  }
  return station;
}

void BuildPetStations(World& w, const std::shared_ptr<const ContentSet>& content,
                      PlayerControl& hero, const StationsBuilt& stations, GameControl& gc) {
  // The builder is a generic parameter because the two controllers are different types; the shared
  // code needs only their LevelUnlock field.
  auto build = [&](StationId id, GameObject* panel, auto make) {
    const StationRefs& s = stations.Get(id);
    GameObject* root = s.root.get();
    // A station lacking its root or its panel is skipped whole: no controller, no panel contents
    // and no pets.
    if (!root || !panel) return;
    auto& station = make(*root, *panel);
    // Runs after the builder so that the StationBase has the last word: with 5 in the pet data and
    // 8 on the base, the station unlocks at 8.
    if (StationBase* base = s.base.get()) station.LevelUnlock = base->LevelUnlock;
  };
  // The lambda states its reference return type because a deduced one would be a plain value,
  // which the auto& in build could not bind to.
  build(StationId::dragon, gc.PanelNPCDragon.get(),
        [&](GameObject& root, GameObject& panel) -> NPCBulletBot& {
          return BuildDragonStation(w, content, hero, root, panel);
        });
  build(StationId::eye, gc.PanelNPCEyed.get(),
        [&](GameObject& root, GameObject& panel) -> NPCELaseBot& {
          return BuildEyeStation(w, content, hero, root, panel);
        });
}

}  // namespace grimward
