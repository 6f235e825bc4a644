/*
 * Runs the daily missions and the login calendar on top of the settings store. inforLogin and
 * ListDailyMissions are working copies of the stored records, and the rows and tiles are built
 * from them and later refreshed in place. Mission progress and reward claims change the copy, then
 * the store, then the widgets, and finish with CHeckNotify, which derives the badges. When the
 * countdown ends, CHeckTimeReset calls CHeckDayLogin, which compares day stamps and renews both
 * records on a new day.
 */
#include "game/progression/MissionsLoginControl.h"

#include <algorithm>
#include <string>

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/foundation/UiSet.h"
#include "game/state/GameControl.h"

namespace {
using ui::SetActive;
using ui::SetText;
}  // namespace

MissionsLoginControl* MissionsLoginControl::Instance() {
  return engine::Instance<MissionsLoginControl>::get();
}

void MissionsLoginControl::Awake() { engine::Instance<MissionsLoginControl>::ClaimFirst(*this); }

void MissionsLoginControl::Start() {
  LoadAllItemLogin();
  CHeckDayLogin();
  // Comes after the day check, so that a new day's list is the one loaded and shown.
  GetDataMission();
  LoadAllItemMissions();
  // The tiles are already built, so this rereads the record and refreshes them.
  LoadAllItemLogin();
  if (auto* b = btLogin.get()) b->onClick.Add([this] { ShowLogin(); });
  if (auto* b = btMission.get()) b->onClick.Add([this] { ShowMissions(); });
  // Last, because the badges need the loaded missions and the number of built tiles.
  CHeckNotify();
}

void MissionsLoginControl::ChangeProcess(typeMission _typeMs, int _vl) {
  // Each mission of the type advances, even past its target; CHeckNotify therefore compares with
  // >=.
  for (auto& m : ListDailyMissions)
    if (m.typeMissions == _typeMs) m.numProcess = saved::SaturatingAdd(m.numProcess, _vl);
  SaveMission();
  // Refreshed after the save, because SaveMission replaces the list with what it reads back.
  ReLoadAllItemMissions();
}

void MissionsLoginControl::CHeckDayLogin() {
  auto* device = world().services().device;
  if (!device) {
    engine::Log().Error("MissionsLoginControl: no device clock, daily reset skipped");
    return;
  }
  auto* store = world().services().store;
  engine::LocalDateTime now = device->Now();
  std::int32_t today = DayStamp(now);
  TimeReset = SecondsToMidnight(now);
  std::int32_t oldDay = store->GetInt(KeySave::DayLogin, 0);
  // Only a larger stamp starts a new day; an equal or smaller one changes nothing. A store without
  // the key reads 0, so the first run counts as a new day.
  if (oldDay < today) {
    // A click may get here before the first frame has loaded the calendar.
    LoadInforLogin();
    // numDay is left as it is, so a missed day neither skips a reward nor restarts the calendar.
    inforLogin.isReward = false;
    SaveRewardLogin();
    // Rereads the record from the store, so it must follow the save or the cleared flag would be
    // overwritten.
    LoadAllItemLogin();
    store->SetInt(KeySave::DayLogin, today);
    store->Save();
    ResetDataMission();
    // The check made from Start finds no rows yet and builds them; a day change during play
    // refills the existing ones, which also updates the badges.
    if (ListItemMissions.empty())
      LoadAllItemMissions();
    else
      ReLoadAllItemMissions();
  }
  engine::Log().Debug("oldDay:{}today:{}", oldDay, today);
}

void MissionsLoginControl::ShowMissions() {
  SetActive(PanelMissions, true);
  SetActive(PanelLogin, false);
  if (auto* mark = imChoice.get(); mark && btMission)
    mark->transform().set_position(btMission->transform().position());
}

void MissionsLoginControl::ShowLogin() {
  SetActive(PanelLogin, true);
  SetActive(PanelMissions, false);
  if (auto* mark = imChoice.get(); mark && btLogin)
    mark->transform().set_position(btLogin->transform().position());
}

void MissionsLoginControl::HideMissions() { SetActive(PanelMissions, false); }
void MissionsLoginControl::HideLogin() { SetActive(PanelLogin, false); }

// With numDay 2 and isReward false only tile 2 pays: KeyBox grows by 5, numDay becomes 3 and
// isReward blocks further claims until the next new day.
void MissionsLoginControl::CLickGBonuesLogin(int _id) {
  if (inforLogin.isReward) return;
  // Only today's tile pays, and the calendar ends after its last day.
  if (_id != inforLogin.numDay || _id < 0 || _id >= static_cast<int>(kLoginRewards.size())) return;
  const LoginReward reward = kLoginRewards[static_cast<std::size_t>(_id)];
  auto* store = world().services().store;
  auto* game = GameControl::Instance();
  switch (reward.type) {
    case TypeBonuesLogin::KeyBox:
      store->SetInt(KeySave::KeyBox,
                    saved::SaturatingAdd(store->GetInt(KeySave::KeyBox, 0), reward.amount));
      break;
    case TypeBonuesLogin::Gem:
    case TypeBonuesLogin::Gold:
      if (!game) {
        engine::Log().Error("MissionsLoginControl: no game controller to pay the login reward");
        // Leaves before the claim is marked, so the reward stays open for another click. KeyBox
        // needs only the store and is paid without a game controller.
        return;
      }
      if (reward.type == TypeBonuesLogin::Gem)
        game->ChangeGem(reward.amount);
      else
        game->ChangeGold(reward.amount);
      break;
  }
  // The reward is paid before the claim is written; this one save keeps both.
  inforLogin.isReward = true;
  // After the last reward this goes from 17 to 18, the size of the table, and no id passes the
  // check above any more.
  inforLogin.numDay += 1;
  SaveRewardLogin();
  ReloadAllItemLogin();
  CHeckNotify();
}

void MissionsLoginControl::SaveMission() {
  saved::WriteList(*world().services().store, KeySave::DataIMissions, ListDailyMissions);
  // Replaces the whole list, so no reference to one of its missions may be kept across a save.
  GetDataMission();
}

void MissionsLoginControl::SaveRewardLogin() {
  saved::WriteRecord(*world().services().store, KeySave::inforRewardLogin, inforLogin);
}

void MissionsLoginControl::GetDataMission() {
  ListDailyMissions = saved::LoadOrCreateList<DailyMission>(
      *world().services().store, KeySave::DataIMissions, saved::kNoData, ::CreateDailyMissions);
}

void MissionsLoginControl::ResetDataMission() {
  auto* store = world().services().store;
  // The marker stands for an absent list, so the load below creates the day's missions by the same
  // path as a first run.
  store->SetString(KeySave::DataIMissions, std::string(saved::kNoData));
  store->Save();
  GetDataMission();
}

void MissionsLoginControl::LoadAllItemMissions() {
  // Rows are built once; a second pass would double them.
  if (!ListItemMissions.empty()) return;
  auto* parent = ParentItemMissions.get();
  for (std::size_t i = 0; i < ListDailyMissions.size(); ++i) {
    auto& row = world().Instantiate(ItemMission, parent ? &parent->transform() : nullptr);
    row.transform().set_localScale({1, 1, 1});
    auto* item = row.GetComponent<UIItemMissionReward>();
    if (!item) continue;
    // Row i shows mission i, and ReLoadAllItemMissions relies on that pairing.
    item->SetInforItem(static_cast<int>(i), ListDailyMissions[i]);
    ListItemMissions.push_back(engine::RefTo(*item));
  }
}

void MissionsLoginControl::ReLoadAllItemMissions() {
  // The shorter length keeps the index valid in both lists.
  std::size_t n = std::min(ListItemMissions.size(), ListDailyMissions.size());
  for (std::size_t i = 0; i < n; ++i)
    if (auto* item = ListItemMissions[i].get())
      item->SetInforItem(static_cast<int>(i), ListDailyMissions[i]);
  CHeckNotify();
}

void MissionsLoginControl::LoadInforLogin() {
  // Without a stored record the calendar starts at day 0 with its reward open.
  inforLogin = saved::LoadOrCreateRecord<InforRewardLogin>(
      *world().services().store, KeySave::inforRewardLogin, saved::kNoData,
      [] { return InforRewardLogin{}; });
}

void MissionsLoginControl::LoadAllItemLogin() {
  LoadInforLogin();
  if (!ListItemLogin.empty()) {
    ReloadAllItemLogin();
    return;
  }
  // A tile's id is its index in kLoginRewards, the same index by which CLickGBonuesLogin checks
  // and pays.
  for (std::size_t i = 0; i < kLoginRewards.size(); ++i)
    AddItemBonuesLogin(static_cast<int>(i), kLoginRewards[i].type, kLoginRewards[i].amount);
}

void MissionsLoginControl::ReloadAllItemLogin() {
  for (auto& tile : ListItemLogin)
    if (auto* t = tile.get()) t->Reset(inforLogin);
}

void MissionsLoginControl::AddItemBonuesLogin(int _id, TypeBonuesLogin _type, int _vl) {
  auto* parent = ParentItemLogin.get();
  auto& go = world().Instantiate(Itemlogin, parent ? &parent->transform() : nullptr);
  go.transform().set_localScale({1, 1, 1});
  auto* tile = go.GetComponent<UIBonuesLogin>();
  if (!tile) return;
  // The tile gets the current record, so inforLogin must be loaded before tiles are added.
  tile->SetValues(_id, inforLogin, _type, _vl);
  ListItemLogin.push_back(engine::RefTo(*tile));
}

void MissionsLoginControl::CHeckNotify() {
  numNotifyM = static_cast<int>(std::count_if(
      ListDailyMissions.begin(), ListDailyMissions.end(),
      [](const DailyMission& m) { return m.numProcess >= m.numTarget && !m.isClaimed; }));
  // With 18 tiles, numDay 18 means a finished calendar and no login badge. Before any tile is
  // built there is none either.
  bool todayOpen = !inforLogin.isReward && inforLogin.numDay >= 0 &&
                   inforLogin.numDay < static_cast<int>(ListItemLogin.size());
  numNotifyL = todayOpen ? 1 : 0;
  // Two finished, unclaimed missions and an open login reward give 3.
  int sum = numNotifyM + numNotifyL;
  SetActive(notifyMissions, sum > 0);
  if (sum > 0) SetText(txtnumNotify, std::to_string(sum));
  SetActive(notifyMissionsM, numNotifyM > 0);
  SetActive(notifyMissionsL, numNotifyL > 0);
}

void MissionsLoginControl::CHeckTimeReset() {
  if (TimeReset > 0) {
    TimeReset -= world().time().deltaTime();
    // The last subtraction may end below 0, which is shown as 00:00:00; the next call then takes
    // the other branch.
    SetText(txtTimeReset, "Resets in : " + FormatResetTime(TimeReset));
  } else {
    SetText(txtTimeReset, "Resets...");
    // Holds only if CHeckDayLogin finds no clock; otherwise that call overwrites it with the real
    // time to midnight, so it must be set first. If the clock still reads 23:59:58, nothing is
    // reset and the countdown restarts at 2.
    TimeReset = 86400;
    CHeckDayLogin();
  }
}
