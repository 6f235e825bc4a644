/*
 * Keeps the player's balances and level in step across three places: the fields here, the settings
 * store and the labels. Start fills the fields from the store, and later changes go to the field
 * first, then the store, then the label or bar. The fight methods move the scene between home,
 * fight and result by switching panels along with isFight and the hero's isControl. Station panels
 * instead go through ShowPanel and HidePanel, which switch the hero's isMove, so opening one
 * leaves isControl as it was.
 */
#include "game/state/GameControl.h"

#include "store/common/FunctionDefine.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Instance.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/camera/CamViewControl.h"
#include "game/camera/CameraControl.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/WaveTiming.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/foundation/UiSet.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/progression/NPCControl.h"
#include "game/progression/NPCGift.h"
#include "game/state/ExpCurve.h"
#include "game/state/SoundControl.h"
#include "game/stations/StationLinks.h"

namespace {
using ui::SetActive;
using ui::SetText;
// A balance after a change: never below 0, never past INT32_MAX.
int Settle(int current, int change) { return std::max(0, saved::SaturatingAdd(current, change)); }
}  // namespace

GameControl* GameControl::Instance() { return engine::Instance<GameControl>::get(); }

void GameControl::Awake() { engine::Instance<GameControl>::ClaimFirst(*this); }

void GameControl::Start() {
  world().time().targetFrameRate = 60;
  GetGold();
  GetGem();
  // The level is read before the experience because GetExp derives ExpNextLv from LevelPlayer.
  // CHeckLevel needs both, and raises a player whose stored experience already covers the
  // requirement.
  GetLevel();
  GetExp();
  CHeckLevel();
  CheckLevelPlay();
}

// ---- economy

int GameControl::GetGold() {
  Gold = world().services().store->GetInt(KeySave::Gold, 0);
  SetText(txtGold, std::to_string(Gold));
  return Gold;
}

int GameControl::GetGem() {
  Gem = world().services().store->GetInt(KeySave::Gem, 0);
  SetText(txtGem, std::to_string(Gem));
  return Gem;
}

void GameControl::ChangeGold(int _vlCHange) {
  // A cost above the balance is not refused, it empties it: 50 with a change of -80 settles at 0.
  // Whether the player can afford something has to be checked before the call.
  Gold = Settle(Gold, _vlCHange);
  world().services().store->SetInt(KeySave::Gold, Gold);
  SetText(txtGold, std::to_string(Gold));
}

void GameControl::ChangeGem(int _vlCHange) {
  Gem = Settle(Gem, _vlCHange);
  world().services().store->SetInt(KeySave::Gem, Gem);
  SetText(txtGem, std::to_string(Gem));
}

void GameControl::GetLevel() {
  // A stored 0 plays as level 1 and a stored 500 as level 223; the store itself is not corrected
  // here.
  LevelPlayer = ClampLevelPlayer(world().services().store->GetInt(KeySave::LevelPlayer, 1));
  SetText(txtLevelPlayer, "Level " + std::to_string(LevelPlayer));
}

void GameControl::GetExp() {
  Exp = world().services().store->GetInt(KeySave::Exp, 0);
  // At level 10, x is 2 and the requirement is 4 × 200 = 800.
  ExpNextLv = ExpForLevel(LevelPlayer);
  RefreshExpBar();
}

void GameControl::RefreshExpBar() {
  if (auto* s = SliderEXP.get()) {
    s->set_maxValue(static_cast<float>(ExpNextLv));
    s->set_value(static_cast<float>(Exp));
  }
}

void GameControl::ChangeExp(int _exp) {
  engine::Log().Debug("CHange Exp:{}", _exp);
  Exp = Settle(Exp, _exp);
  auto* store = world().services().store;
  // Stored before CHeckLevel runs, because a level-up there reads Exp back from the store through
  // GetExp.
  store->SetInt(KeySave::Exp, Exp);
  store->Save();
  RefreshExpBar();
  CHeckLevel();
}

// Climbs one level per pass, so a large gain can cross several. At level 1 with 900 experience,
// 400 pays for level 2 and leaves 500, another 400 pays for level 3 and leaves 100, which is below
// the next 400 and ends the loop.
void GameControl::CHeckLevel() {
  auto* store = world().services().store;
  // At the top level experience keeps accumulating but raises nothing.
  while (Exp >= ExpNextLv && LevelPlayer < kMaxLevelPlayer) {
    LevelPlayer += 1;
    // Pays the requirement of the level just left, so it must come before GetExp replaces
    // ExpNextLv.
    Exp -= ExpNextLv;
    store->SetInt(KeySave::LevelPlayer, LevelPlayer);
    store->SetInt(KeySave::Exp, Exp);
    store->Save();
    if (auto* hero = PlayerControl::Instance()) hero->UpdateInforPlayer();
    StationLinks::LevelUp();
    // Recomputes ExpNextLv for the raised level; without this the loop would go on comparing
    // against the old requirement.
    GetExp();
    GetLevel();
  }
}

namespace {
int MapCount() {
  auto* director = AutoAddEnemy::Instance();
  return director ? static_cast<int>(director->ListTurninMap.size()) : 0;
}
}  // namespace

// The top bar names the map about to be played, as the win panel will.
void GameControl::CheckLevelPlay() {
  int won = world().services().store->GetInt(KeySave::turnEnemy, 0);
  SetText(txtLevelPlay, std::to_string(waves::MapNumber(won, MapCount())));
}

void GameControl::NextLevel() {
  // Exactly the requirement, so CHeckLevel climbs one level and leaves 0 experience. At the top
  // level nothing climbs, and this value stays in the field without being stored.
  Exp = ExpNextLv;
  CHeckLevel();
}

void GameControl::ClearCache() {
  auto* store = world().services().store;
  // The fields keep their old values here; the defaults, such as 0 gold and level 1, arrive when
  // Start reads the emptied store after the reload.
  store->DeleteAll();
  store->Save();
  // The sound object outlives the reload that follows, so it takes the default volumes now.
  if (auto* sound = SoundControl::Instance()) sound->CHeckSettings();
  // So does the store's settings object: a reset player gets a new user id, as on a first start.
  if (auto* fd = FunctionDefine::Instance()) fd->LoadUserId();
}

double GameControl::GetTimer(const engine::LocalDateTime& _dt) {
  auto seconds = [](const engine::LocalDateTime& t) {
    return static_cast<double>(engine::DaysFromCivil(t.year, t.month, t.day)) * 86400.0 +
           t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
  };
  // The origin is one second past 01:01, not midnight: 2000-01-01 00:00:00 gives -3661. Both sides
  // are plain calendar fields with 86400 seconds to a day, so a clock change or a new time zone
  // shifts the result.
  return seconds(_dt) - seconds(engine::LocalDateTime{2000, 1, 1, 1, 1, 1, 0});
}

// ---- fight

void GameControl::CLickPlay() {
  if (auto* cam = CameraControl::Instance()) cam->SetCamPlay();
  SetHeroControl(true);
  if (auto* hero = PlayerControl::Instance()) hero->SetFullHealth();
  // Set before the director starts the turn, so code run from there already finds a fight on.
  isFight = true;
  if (auto* director = AutoAddEnemy::Instance()) director->ClickNextTurn();
  SetActive(PanelInforWave, true);
  SetActive(PanelButtonMenu, false);
  SetActive(backHomeBtn, true);
}

void GameControl::EndGame() {
  SetHeroControl(false);
  isFight = false;
  // Hidden before the result panel is shown: FightReceipt counts until this bar hides, so its
  // labels are written by the time the panel appears.
  SetActive(PanelInforWave, false);
  SetActive(PanelEndGame, true);
  SetActive(backHomeBtn, false);
}

void GameControl::ShowWin() {
  SetHeroControl(false);
  isFight = false;
  SetActive(PanelInforWave, false);
  SetActive(backHomeBtn, false);
  SetActive(PanelWin, true);
  // The map just won: the count of maps won already takes it in.
  int won = world().services().store->GetInt(KeySave::turnEnemy, 1);
  // With 3 maps won this passes 2, the same count CheckLevelPlay used before the fight, so both
  // labels name the same map.
  SetText(txtLevelWin, std::to_string(waves::MapNumber(won - 1, MapCount())));
}

void GameControl::SetNumE(int _n) {
  numEnemy = _n;
  SetText(txtNumE, std::to_string(numEnemy));
}

void GameControl::ChangeNumE(int _n) {
  // A positive _n lowers the counter: 5 with 1 becomes 4. It is widened before the negation
  // because the lowest int has no positive counterpart in 32 bits.
  numEnemy = saved::SaturatingAdd(numEnemy, -static_cast<std::int64_t>(_n));
  SetText(txtNumE, std::to_string(numEnemy));
}

void GameControl::ShowNumE() { SetActive(PanelInforWave, true); }
void GameControl::HideNumE() { SetActive(PanelInforWave, false); }

void GameControl::BackBome() {
  // The next scene's controller starts with fresh fields, so what must last has to be in the store
  // or, like the relaunch request, outside the scene.
  StartRoutine(engine::Routine().Do([this] { world().ReloadActiveSceneAsync(); }).WaitFrame());
}

// ---- panels

void GameControl::ShowPanel(const engine::Ref<engine::GameObject>& panel) {
  SetActive(panel, true);
  SetHeroMove(false);
  PlayClickSound();
}

void GameControl::HidePanel(const engine::Ref<engine::GameObject>& panel) {
  SetActive(panel, false);
  SetHeroMove(true);
}

void GameControl::ShowNPC1() {
  // Gold and gems change elsewhere (kills, other stations): the rows read them afresh.
  if (auto* npc = NPCControl::Instance()) npc->ReloadDataItemUpgrade();
  ShowPanel(PanelNPC1);
}
void GameControl::HideNPC1() { HidePanel(PanelNPC1); }
void GameControl::ShowNPCDragon() { ShowPanel(PanelNPCDragon); }
void GameControl::HideNPCDragon() { HidePanel(PanelNPCDragon); }
void GameControl::ShowNPCEyed() { ShowPanel(PanelNPCEyed); }
void GameControl::HideNPCEyed() { HidePanel(PanelNPCEyed); }
void GameControl::ShowEquipment() {
  if (auto* hero = PlayerControl::Instance()) hero->ReloadCamHeroes();
  ShowPanel(PanelEquipment);
  ShowCamView();
}
void GameControl::HideEquipment() {
  HidePanel(PanelEquipment);
  HideCamView();
}
void GameControl::ShowNPCGift() {
  if (auto* station = NPCGift::Instance()) station->GetKeyBox();
  ShowPanel(PanelNPCGift);
}
void GameControl::HideNPCGift() { HidePanel(PanelNPCGift); }
void GameControl::ShowNPMerchant() { ShowPanel(PanelNPCMerchant); }
void GameControl::HideNPCMerchant() { HidePanel(PanelNPCMerchant); }
void GameControl::ShowNPCWheel() { ShowPanel(PanelNPCWheel); }
void GameControl::HideNPCWheel() { HidePanel(PanelNPCWheel); }

void GameControl::ShowNPCMision() {
  if (auto* missions = MissionsLoginControl::Instance()) missions->CHeckDayLogin();
  ShowPanel(PanelMision);
}
void GameControl::HideNPCMission() { HidePanel(PanelMision); }
void GameControl::ShowPanelHeroes() {
  ShowPanel(PanelHeroes);
  ShowCamView();
}
void GameControl::HidePanelHeroes() {
  HidePanel(PanelHeroes);
  HideCamView();
}

void GameControl::ShowCamView() {
  if (auto* view = CamViewControl::Instance()) view->ShowCamViewPlayer();
}
void GameControl::HideCamView() {
  if (auto* view = CamViewControl::Instance()) view->HideCamViewPlayer();
}
void GameControl::ShowPanelShop() { ShowPanel(PanelShop); }
void GameControl::HidePanelShop() { HidePanel(PanelShop); }
void GameControl::ShowPanelSettings() { ShowPanel(PanelSettings); }
void GameControl::HidePanelSettings() { HidePanel(PanelSettings); }
// The reference is empty, so there is no panel to switch: what remains is stopping the hero and
// the click.
void GameControl::ShowPanelNewbie() { ShowPanel({}); }
void GameControl::HidePanelNewbie() { HidePanel({}); }

void GameControl::SetHeroMove(bool on) {
  if (auto* hero = PlayerControl::Instance()) hero->isMove = on;
}
void GameControl::SetHeroControl(bool on) {
  if (auto* hero = PlayerControl::Instance()) hero->isControl = on;
}
