/*
 * Assembles the whole home scene in code: sound, game controllers, canvas, fight side, world,
 * panels, stations, hero, camera and pets. Controllers receive references to the widgets they
 * drive, while most menu and panel buttons look up the live GameControl when pressed. The order
 * matters: widgets must exist before the canvas layout runs, the stations come before the hero,
 * and the hero comes before the camera and pets. The mission row and login tile are prefabs, built
 * each time one is created. Registration hands the world a builder, so the scene can be built
 * again when progress is reset.
 */
#include "content/HomeScene.h"

#include <functional>
#include <string>

#include "content/AlliesAssembly.h"
#include "content/BackpackAssembly.h"
#include "content/BuiltInContent.h"
#include "content/CombatHud.h"
#include "content/EnemyAssembly.h"
#include "content/EquipmentPanel.h"
#include "content/FightPanels.h"
#include "content/HeroAssembly.h"
#include "content/HeroesPanel.h"
#include "content/HomeLayout.h"
#include "content/MasterStation.h"
#include "content/PetsAssembly.h"
#include "content/PortraitFigure.h"
#include "content/SceneContent.h"
#include "content/ScreenAnchors.h"
#include "content/ShakeSetting.h"
#include "content/SoundClips.h"
#include "content/StationAssembly.h"
#include "content/StationPanels.h"
#include "content/StoreLayout.h"
#include "content/TutorialAssembly.h"
#include "content/WorldProps.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Widgets.h"
#include "game/allies/InforBridge.h"
#include "game/camera/CameraControl.h"
#include "game/foundation/AutoHide.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"
#include "game/state/PanelSettings.h"
#include "game/state/SoundControl.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {

// Every node gets a rect, so it can take part in the canvas layout. The name matters as well:
// HomeLayout finds widgets by these names and skips those it cannot find.
GameObject& Node(World& w, GameObject& parent, const std::string& name, bool active = true) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  go.transform().rect = engine::RectData{};
  go.SetActive(active);
  return go;
}

engine::Label& AddLabel(World& w, GameObject& parent, const std::string& name,
                        const std::string& text = {}) {
  auto& label = Node(w, parent, name).AddComponent<engine::Label>();
  label.text = text;
  return label;
}

// Runs f on the live game controller when clicked.
engine::Button& AddButton(World& w, GameObject& parent, const std::string& name,
                          std::function<void(GameControl&)> f = {}, bool active = true) {
  // The name doubles as the caption, so a button such as Play needs nothing more; others get their
  // wording from the layout's caption table. With no callback the button is left for the caller to
  // wire.
  GameObject& go = Node(w, parent, name, active);
  go.AddComponent<engine::Label>().text = name;
  auto& button = go.AddComponent<engine::Button>();
  if (f)
    button.onClick.Add([f] {
      // Looked up at the time of the press instead of being captured, so the handler holds no
      // controller of its own and does nothing when there is none.
      if (auto* gc = GameControl::Instance()) f(*gc);
    });
  return button;
}

// Panels start hidden. A null hide method means no BtClose is made, and the panel must then bring
// its own way out, as the settings panel does.
engine::Ref<GameObject> Panel(World& w, GameObject& canvas, const std::string& name,
                              void (GameControl::*hide)()) {
  GameObject& panel = Node(w, canvas, name, false);
  if (hide) AddButton(w, panel, "BtClose", [hide](GameControl& gc) { (gc.*hide)(); });
  return panel.ref();
}

// Effects and music get separate sources. The music loop is set on its source directly, while the
// other clips are stored on SoundControl.
void BuildSound(World& w) {
  GameObject& root = w.CreateEmpty("SoundControl");
  auto& sound = root.AddComponent<SoundControl>();
  auto& fx = w.CreateEmpty("AudSound", &root.transform()).AddComponent<engine::AudioSource>();
  auto& music = w.CreateEmpty("AudMusic", &root.transform()).AddComponent<engine::AudioSource>();
  music.clip = clips::MusicLoop();
  music.loop = true;
  sound.AudSound = engine::RefTo(fx);
  sound.AudMusic = engine::RefTo(music);
  sound.Aud_Click = clips::Click();
  sound.Aud_Hit = clips::Hit();
  sound.Aud_BGR = clips::Jingle();
  sound.Aud_Die = clips::Death();
  sound.Aud_Pickup = clips::Pickup();
}

// The pool type is stored in the effect itself as well as in its pool entry, so BuildPools passes
// the same type twice; keep the two equal when adding an effect.
engine::Prefab EffectPrefab(const char* name, PoolType type, float time) {
  return {name, true, [type, time](GameObject& root, World&) {
            auto& hide = root.AddComponent<AutoHidePool>();
            hide.type = type;
            hide.time = time;
          }};
}

// Registers the shared effects. The same PoolSpawn is passed on later for the enemy side and the
// content's own templates, so this is not the full list of pools.
void BuildPools(PoolSpawn& pools) {
  auto add = [&](PoolType type, engine::Prefab prefab) {
    MPool pool;
    pool.type = type;
    pool.prefabs = std::move(prefab);
    pools.pools.push_back(std::move(pool));
  };
  add(PoolType::HitE, EffectPrefab("HitE", PoolType::HitE, 0.5f));
  add(PoolType::EfEnemyDie, EffectPrefab("EfEnemyDie", PoolType::EfEnemyDie, 1.0f));
  add(PoolType::txtHit, HitTextPrefab());
  add(PoolType::EFSpawn, EffectPrefab("EFSpawn", PoolType::EFSpawn, 1.0f));
}

// Hands the mission controller its widgets and the two prefabs for its lists. Both tab buttons are
// made without a callback; the controller just receives them. The missions page starts active and
// the login page hidden, matching the mark, which the layout puts on the missions tab.
void BuildMissionsPanel(World& w, GameObject& panel, MissionsLoginControl& ml) {
  ml.btMission = engine::RefTo(AddButton(w, panel, "btMission"));
  ml.btLogin = engine::RefTo(AddButton(w, panel, "btLogin"));
  GameObject& mark = Node(w, panel, "imChoice");
  mark.AddComponent<engine::Image>();
  ml.imChoice = mark.ref();
  ml.notifyMissionsM = Node(w, panel, "notifyMissionsM", false).ref();
  ml.notifyMissionsL = Node(w, panel, "notifyMissionsL", false).ref();

  GameObject& missions = Node(w, panel, "PanelMissions");
  ml.PanelMissions = missions.ref();
  ml.ParentItemMissions = Node(w, missions, "Content").ref();

  GameObject& login = Node(w, panel, "PanelLogin", false);
  ml.PanelLogin = login.ref();
  ml.txtTimeReset = engine::RefTo(AddLabel(w, login, "txtTimeReset"));
  GameObject& grid = Node(w, login, "Content");
  grid.AddComponent<engine::GridLayout>().constraintCount = 6;
  ml.ParentItemLogin = grid.ref();

  ml.ItemMission = MissionRowPrefab();
  ml.Itemlogin = LoginTilePrefab();
}

void BuildSettingsPanel(World& w, GameObject& panel) {
  auto& settings = panel.AddComponent<PanelSettings>();
  // Builds one volume slider of whole steps from 0 to 10 and ties it to a settings method. The
  // reference to settings stays usable because that component lives on the panel that is the
  // slider's parent.
  auto slider = [&](const char* name, void (PanelSettings::*changed)()) {
    auto& s = Node(w, panel, name).AddComponent<engine::Slider>();
    s.set_maxValue(10);
    s.set_wholeNumbers(true);
    s.set_value(10);
    // Added after the starting value is set, so that setting it does not call the settings method
    // while its slider reference is still empty.
    s.onValueChanged.Add([&settings, changed](float) { (settings.*changed)(); });
    return engine::RefTo(s);
  };
  settings.SliderSound = slider("SliderSound", &PanelSettings::CHangeSound);
  settings.SliderMusic = slider("SliderMusic", &PanelSettings::CHangeMusic);
  // The close button also gives the hero back its walking (the panel's own close does not).
  settings.btClose = engine::RefTo(AddButton(w, panel, "btClose", &GameControl::HidePanelSettings));
  settings.contactBtn = engine::RefTo(AddButton(w, panel, "contactBtn"));
  AddShakeToggle(w, panel);

  // Progress reset, behind a confirmation; the home scene is reloaded so it shows at once.
  GameObject& confirm = Node(w, panel, "ConfirmReset", false);
  AddLabel(w, confirm, "txtConfirm", "Reset all progress?");
  // Progress is cleared before going home, so the rebuilt scene reads the cleared state and not
  // the old one.
  AddButton(w, confirm, "BtYes", [](GameControl& gc) {
    gc.ClearCache();
    gc.BackBome();
  });
  // Both handlers keep a checked reference to the question, so neither touches it once it has been
  // destroyed.
  auto confirmRef = confirm.ref();
  AddButton(w, confirm, "BtNo").onClick.Add([confirmRef] {
    if (auto* c = confirmRef.get()) c->SetActive(false);
  });
  AddButton(w, panel, "BtReset").onClick.Add([confirmRef] {
    // The text is fetched again on each press, because what it must say can change while the scene
    // is open; the wording given above is just the starting text.
    auto* c = confirmRef.get();
    if (!c) return;
    // A reset forgets open payments too: the question says so first.
    if (auto* t = c->transform().Find("txtConfirm"))
      if (auto* label = t->gameObject().GetComponent<engine::Label>())
        label->text = ResetConfirmText();
    c->transform().SetAsLastSibling();  // over what it asks about
    c->SetActive(true);
  });
}

}  // namespace

engine::Prefab MissionRowPrefab() {
  return {"ItemMission", true, [](GameObject& root, World& w) {
            root.transform().rect = engine::RectData{};
            auto& row = root.AddComponent<UIItemMissionReward>();
            row.txtName = engine::RefTo(AddLabel(w, root, "txtName"));
            row.txtGem = engine::RefTo(AddLabel(w, root, "txtGem"));
            auto& slider = Node(w, root, "slProcess").AddComponent<engine::Slider>();
            // Shows progress only; the player must not be able to drag it.
            slider.interactable = false;
            row.slProcess = engine::RefTo(slider);
            row.txtProcess = engine::RefTo(AddLabel(w, root, "txtProcess"));
            GameObject& bgr = Node(w, root, "bgrClaim");
            bgr.AddComponent<engine::Image>();
            row.bgrClaim = bgr.ref();
            // Starts hidden over bgrClaim, which has the same place and size, so the grey plate is
            // what shows until the button is activated.
            row.btClaim = engine::RefTo(AddButton(w, root, "btClaim", {}, false));
            // Last, because the layout finds the children by name and skips those not yet made.
            LayoutMissionRow(root);
          }};
}

engine::Prefab LoginTilePrefab() {
  return {"Itemlogin", true, [](GameObject& root, World& w) {
            root.transform().rect = engine::RectData{};
            auto& tile = root.AddComponent<UIBonuesLogin>();
            tile.ListImItem = {"icon_gold", "icon_gem", "icon_key"};
            // The button is on the root, so the whole tile can be pressed.
            tile.btItem = engine::RefTo(root.AddComponent<engine::Button>());
            tile.txtName = engine::RefTo(AddLabel(w, root, "txtName"));
            tile.txtVl = engine::RefTo(AddLabel(w, root, "txtVl"));
            tile.imItem = engine::RefTo(Node(w, root, "imItem").AddComponent<engine::Image>());
            // The frame and the tick both start hidden; the controller component holds references
            // to them to show them.
            GameObject& frame = Node(w, root, "imFrameTarget", false);
            frame.AddComponent<engine::Image>();
            tile.imFrameTarget = frame.ref();
            GameObject& tick = Node(w, root, "imChoice", false);
            tick.AddComponent<engine::Image>();
            tile.imChoice = tick.ref();
            LayoutLoginTile(root);
          }};
}

void BuildHomeScene(World& w, std::shared_ptr<const ContentSet> content) {
  // Null content falls back to the built-in set, so everything below may use it without checking.
  if (!content) content = BuiltInContent();
  BuildSound(w);

  GameObject& root = w.CreateEmpty("GameRoot");
  auto& gc = root.AddComponent<GameControl>();
  BuildPools(root.AddComponent<PoolSpawn>());
  auto& ml = root.AddComponent<MissionsLoginControl>();
  // Built this early because the menu's newcomer button and the equipment panel both need the
  // backpack.
  BackpackControl& backpack = BuildBackpack(root, content->items);

  GameObject& canvas = w.CreateEmpty("Canvas");
  canvas.transform().rect = engine::RectData{};
  canvas.AddComponent<engine::Canvas>();

  GameObject& top = Node(w, canvas, "TopBar");
  gc.txtGold = engine::RefTo(AddLabel(w, top, "txtGold"));
  gc.txtGem = engine::RefTo(AddLabel(w, top, "txtGem"));
  // Which count is gold and which is gems.
  for (const char* icon : {"icon_gold", "icon_gem"}) {
    auto& image = Node(w, top, icon).AddComponent<engine::Image>();
    image.sprite = icon;
    image.raycastTarget = false;
  }
  gc.txtLevelPlayer = engine::RefTo(AddLabel(w, top, "txtLevelPlayer"));
  auto& exp = Node(w, top, "SliderEXP").AddComponent<engine::Slider>();
  // A display of experience, not an input.
  exp.interactable = false;
  gc.SliderEXP = engine::RefTo(exp);
  gc.txtLevelPlay = engine::RefTo(AddLabel(w, top, "txtLevelPlay"));

  GameObject& menu = Node(w, canvas, "PanelButtonMenu");
  gc.PanelButtonMenu = menu.ref();
  // A pointer to a GameControl method fits the callback type directly; std::function calls it on
  // the controller it is given.
  AddButton(w, menu, "Play", &GameControl::CLickPlay);
  AddButton(w, menu, "Heroes", &GameControl::ShowPanelHeroes);
  AddButton(w, menu, "Equipment", &GameControl::ShowEquipment);
  auto& missionsBt = AddButton(w, menu, "Missions", &GameControl::ShowNPCMision);
  // A child of the Missions button, so it moves with it when the menu grid places the button. The
  // layout table reaches it through that same path.
  GameObject& badge = Node(w, missionsBt.gameObject(), "notifyMissions", false);
  ml.notifyMissions = badge.ref();
  ml.txtnumNotify = engine::RefTo(AddLabel(w, badge, "txtnumNotify"));
  AddButton(w, menu, "Shop", &GameControl::ShowPanelShop);
  AddButton(w, menu, "Settings", &GameControl::ShowPanelSettings);
  // Hidden until the backpack's newcomer check shows it.
  backpack.btNewbie =
      AddButton(w, menu, "btNewbie", &GameControl::ShowPanelShop, false).gameObject().ref();

  BuildBossBar(w, canvas);
  GameObject& wave = Node(w, canvas, "PanelInforWave", false);
  gc.PanelInforWave = wave.ref();
  gc.txtNumE = engine::RefTo(AddLabel(w, wave, "txtNumE"));
  // Added to the root above, so it is used without a null check.
  auto& pools = *root.GetComponent<PoolSpawn>();
  BuildEnemySide(w, nullptr, pools, wave, FightContentFrom(*content));
  AddContentPools(pools, content,
                  {{TemplateKind::BulletEnemy, AddBulletEnemyParts},
                   {TemplateKind::DamageEnemy, AddDamageEnemyParts}});
  // Found by name; without the object or its SkillEnemy component the library is simply left
  // unfilled.
  if (GameObject* go = w.Find("SkillEnemy"))
    if (auto* lib = go->GetComponent<SkillEnemy>()) FillSkillLibrary(*lib, content);
  // The enemy side places the house at the layout's position.
  WorldLayoutOptions layout{/*houseMarker=*/false};
  // One radius goes in per enemy and per boss, repeats included. They must all be in before the
  // world layout is built from them.
  for (const EnemyData& e : content->enemies) layout.agentRadii.push_back(e.agent.radius);
  for (const BossData& b : content->bosses) layout.agentRadii.push_back(b.agent.radius);
  // Without a store the bridge list keeps its default.
  if (auto* store = w.services().store) layout.openBridges = bridges::PaidOff(*store);
  // The returned references are kept for BuildBridges, which runs after the hero and drone are
  // built.
  WorldRefs worldRefs = BuildWorldLayout(w, content->scene, layout);
  BuildProps(w, *content);
  gc.backHomeBtn =
      engine::RefTo(AddButton(w, canvas, "backHomeBtn", {}, false));  // asks first: FightPanels

  GameObject& lost = Node(w, canvas, "PanelEndGame", false);
  gc.PanelEndGame = lost.ref();
  AddLabel(w, lost, "txtTitle", "Defeated");
  AddButton(w, lost, "BtHome", &GameControl::BackBome);
  GameObject& won = Node(w, canvas, "PanelWin", false);
  gc.PanelWin = won.ref();
  AddLabel(w, won, "txtTitle", "Victory");
  gc.txtLevelWin = engine::RefTo(AddLabel(w, won, "txtLevelWin"));
  AddButton(w, won, "BtHome", &GameControl::BackBome);
#if GRIMWARD_DEV_TOOLS
  // An undefined GRIMWARD_DEV_TOOLS counts as 0 in the #if, so these buttons are absent unless it
  // is set.
  BuildTestButtons(w, canvas);
#endif

  gc.PanelNPC1 = Panel(w, canvas, "PanelNPC1", &GameControl::HideNPC1);
  gc.PanelNPCDragon = Panel(w, canvas, "PanelNPCDragon", &GameControl::HideNPCDragon);
  gc.PanelNPCEyed = Panel(w, canvas, "PanelNPCEyed", &GameControl::HideNPCEyed);
  gc.PanelEquipment = Panel(w, canvas, "PanelEquipment", &GameControl::HideEquipment);
  // The reference assigned just above is followed at once, so the panel must be made before it is
  // filled. The other panels filled here keep the same order.
  BuildEquipmentPanel(w, *gc.PanelEquipment, backpack, content->items);
  gc.PanelNPCGift = Panel(w, canvas, "PanelNPCGift", &GameControl::HideNPCGift);
  gc.PanelNPCWheel = Panel(w, canvas, "PanelNPCWheel", &GameControl::HideNPCWheel);
  gc.PanelMision = Panel(w, canvas, "PanelMision", &GameControl::HideNPCMission);
  BuildMissionsPanel(w, *gc.PanelMision, ml);
  gc.PanelHeroes = Panel(w, canvas, "PanelHeroes", &GameControl::HidePanelHeroes);
  BuildHeroesPanel(w, *gc.PanelHeroes, HeroFigures(*content));
  gc.PanelShop = Panel(w, canvas, "PanelShop", &GameControl::HidePanelShop);
  BuildStore(w, *gc.PanelShop, root);
  gc.PanelNPCMerchant = Panel(w, canvas, "PanelNPCMerchant", &GameControl::HideNPCMerchant);
  // No close method is given, since BuildSettingsPanel adds a btClose of its own.
  gc.PanelSettings = Panel(w, canvas, "PanelSettings", nullptr);
  BuildSettingsPanel(w, *gc.PanelSettings);
  BuildFightPanels(w, canvas);
  // Lays out what exists at this point. A widget added to the canvas further down gets nothing
  // from the tables, so a new entry there needs its widget created above this line.
  LayoutHomeCanvas(canvas);
  Joystick& joy = BuildJoystick(w, canvas, content->scene.joystick);

  // The stations start before the hero, so its first stats include what they grant.
  StationsBuilt stations = BuildStations(w, content->stations);
  BuildMasterStation(w, *stations.Get(StationId::master).root, *gc.PanelNPC1, content->master);
  BuildStationControllers(w, stations, gc);

  HeroSetup heroSetup = HeroSetupFrom(*content, content);
  std::vector<engine::Prefab> looks;
  // Copied in roster order, so a look has the same index as its hero.
  for (const HeroModelSetup& m : heroSetup.heroes) looks.push_back(m.modelTemplate);
  BuildHeroPreview(w, root, looks);
  PlayerControl& hero = BuildHero(w, heroSetup);
  // The rig is given the hero as its target, so the hero has to exist first.
  CameraControl& cam = BuildCameraRig(w, hero.gameObject().ref());
  // The fight view comes closer than the rig's own, so the hero stands a tenth of the screen
  // high and enemies still show well before they reach it.
  cam.PlayPos = {0, 27, -27};
  // A null camera is accepted here, so the rig's reference can be passed on unchecked.
  WireHeroControls(hero, joy, cam.Cam.get(), &BuildHealthBar(w, hero.gameObject(), true, false));
  BuildDrone(w, content, hero);
  BuildBridges(w, content->scene, worldRefs);
  BuildPetStations(w, content, hero, stations, gc);
  BuildTutorial(w, root, canvas, *content);
  // These two work on the whole canvas, so they come after the layout and after the tutorial, the
  // last builder to be given it.
  AnchorToScreenEdges(canvas);
  GrowPanelsUpright(canvas);
}

void RegisterHomeScene(World& world, std::shared_ptr<const ContentSet> content) {
  // The fallback is chosen once, at registration. The builder then shares ownership of that set,
  // so it stays alive between scene loads and every rebuild uses the same content.
  if (!content) content = BuiltInContent();
  world.RegisterScene(kHomeScene, [content](World& w) { BuildHomeScene(w, content); });
}

}  // namespace grimward
