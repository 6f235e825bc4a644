/*
 * Runs the key-paid box grid from load to payout. Start reads the saved record and the key count
 * and lays out the cells; ClickBox spends a key and either marks a box as opened or hands over to
 * NextGiftBox, which pays, advances the level, saves and lays out the grid again. inforClick is
 * the state these steps share, and it must be loaded before cells are drawn, since AddItem asks it
 * which boxes are open.
 */
#include "game/progression/NPCGift.h"

#include <string>

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/foundation/UiSet.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"
#include "game/stations/StationBase.h"

using ui::SetActive;
using ui::SetText;

NPCGift* NPCGift::Instance() { return engine::Instance<NPCGift>::get(); }

void NPCGift::Awake() { engine::Instance<NPCGift>::ClaimFirst(*this); }

void NPCGift::OnDestroy() { engine::Instance<NPCGift>::Release(*this); }

void NPCGift::Start() {
  GetInforClickBox();
  LoadItem(inforClick.LevelBox);
  if (auto* b = btCloseComplete.get()) b->onClick.Add([this] { HidePnComplete(); });
  GetKeyBox();
  CheckUnlock();
}

void NPCGift::GetInforClickBox() {
  auto& store = *world().services().store;
  auto& rng = world().random();
  inforClick = saved::LoadOrCreateRecord<InforClickBox>(store, KeySave::NPCBoxGift, saved::kNoData,
                                                        [&rng] { return gift::NewPlayer(rng); });
  // A grid from a tampered or older save that could never pay is put right once, here.
  if (gift::Repair(inforClick, rng)) {
    engine::Log().Warning("NPCBoxGift: saved grid repaired (gift {}, {} opened)", inforClick.idGift,
                          inforClick.ListClick.size());
    // Repair is given the random source, so its result is stored at once; otherwise the next load
    // would meet the same bad record and could settle on a different grid.
    SaveGiftBox();
  }
}

void NPCGift::GetKeyBox() {
  KeyBox = world().services().store->GetInt(KeySave::KeyBox, 0);
  SetText(txtKeyBox, std::to_string(KeyBox));
}

// The label shows inforClick.LevelBox while the layout follows _Lv, so callers pass the record's
// own level to keep the two in step.
void NPCGift::LoadItem(int _Lv) {
  SetText(txtLevelBox, "Lv " + std::to_string(inforClick.LevelBox));
  GetKeyBox();
  if (auto* grid = GridParent.get()) {
    grid->constraintCount = gift::GridColumns(_Lv);
    FitGrid(*grid, _Lv);
  }
  AddItem(gift::GridSize(_Lv));
}

// The grid's rect holds its columns exactly, so a grid of any size stays centred.
void NPCGift::FitGrid(engine::GridLayout& grid, int level) {
  auto& t = grid.transform();
  if (!t.rect) return;
  const float columns = static_cast<float>(gift::GridColumns(level));
  // Integer division rounded up, so a partly filled last row still gets its height: 10 boxes in 4
  // columns would give (10 + 3) / 4 = 3 rows.
  const float rows = static_cast<float>((gift::GridSize(level) + gift::GridColumns(level) - 1) /
                                        gift::GridColumns(level));
  // Spacing counts only between cells, with no outer margin: 4 columns take 4 cell widths and 3
  // gaps.
  t.rect->size = {columns * grid.cellSize.x + (columns - 1) * grid.spacing.x,
                  rows * grid.cellSize.y + (rows - 1) * grid.spacing.y};
}

// Cells are reused by index: all are hidden, then the first _num are shown, and new ones are made
// just for slots that are empty or whose object is gone. A smaller grid leaves its surplus cells
// hidden for later.
void NPCGift::AddItem(int _num) {
  ListUIItem.clear();
  for (auto& box : ListPbItem) SetActive(box, false);
  auto* parent = ParentItem.get();
  for (int i = 0; i < _num; ++i) {
    engine::GameObject* go = nullptr;
    if (static_cast<std::size_t>(i) < ListPbItem.size())
      go = ListPbItem[static_cast<std::size_t>(i)].get();
    if (go) {
      go->SetActive(true);
    } else {
      go = &world().Instantiate(pbItem, parent ? &parent->transform() : nullptr);
      go->transform().set_localScale({1, 1, 1});
      go->name = "Box" + std::to_string(i);
      // A dead reference is replaced in its own slot, so position i in ListPbItem keeps standing
      // for box i.
      if (static_cast<std::size_t>(i) < ListPbItem.size())
        ListPbItem[static_cast<std::size_t>(i)] = go->ref();
      else
        ListPbItem.push_back(go->ref());
    }
    auto* box = go->GetComponent<UIItemGift>();
    // A cell without the component is skipped, so a position in ListUIItem need not equal the box
    // number; idBox is the one to rely on.
    if (!box) continue;
    box->SetInforBOx(i, gift::IsOpened(inforClick, i));
    ListUIItem.push_back(engine::RefTo(*box));
  }
}

bool NPCGift::ClickBox(UIItemGift& _it) {
  // Keys may have come from the wheel or the login calendar since the panel opened.
  GetKeyBox();
  if (KeyBox <= 0) return false;
  const int box = _it.idBox;
  if (box < 0 || box >= gift::GridSize(inforClick.LevelBox) || gift::IsOpened(inforClick, box))
    return false;
  auto& store = *world().services().store;
  KeyBox -= 1;
  store.SetInt(KeySave::KeyBox, KeyBox);
  SetText(txtKeyBox, std::to_string(KeyBox));
  ShowOpenEffect(_it);
  // The key, the outcome and the reward go into the store together, in the one save of
  // SaveGiftBox.
  if (box == inforClick.idGift) {
    NextGiftBox();
    // The mission counts gifts found, not boxes opened.
    if (auto* missions = MissionsLoginControl::Instance())
      missions->ChangeProcess(typeMission::OpenLuckyBox, 1);
    return true;
  }
  inforClick.ListClick.push_back(box);
  _it.SetInforBOx(box, true);
  SaveGiftBox();
  return true;
}

void NPCGift::NextGiftBox() {
  BonuesGiftBox();
  // Must follow the payout, which reads LevelBox: advancing first would pay the next level's
  // reward. The save comes after both, so payout and new grid are stored together.
  gift::AdvanceLevel(inforClick, world().random());
  SaveGiftBox();
  LoadItem(inforClick.LevelBox);
}

void NPCGift::SaveGiftBox() {
  saved::WriteRecord(*world().services().store, KeySave::NPCBoxGift, inforClick);
}

void NPCGift::BonuesGiftBox() {
  const int level = inforClick.LevelBox;
  const std::int32_t gold = gift::RewardGold(level), gem = gift::RewardGem(level);
  SetActive(PanelComplete, true);
  SetText(txtBnGem, std::to_string(gem));
  SetText(txtBnGold, std::to_string(gold));
  if (auto* game = GameControl::Instance()) {
    game->ChangeGold(gold);
    game->ChangeGem(gem);
  } else {
    engine::Log().Error("NPCGift: no game controller to pay the gift");
  }
}

void NPCGift::HidePnComplete() { SetActive(PanelComplete, false); }

engine::GameObject& NPCGift::getEFOpenBox() {
  // The loop does not stop at a hit, so the last inactive effect in the list is the one reused.
  // When none is inactive, a new one is made and kept, and the list grows by one.
  engine::GameObject* found = nullptr;
  for (auto& ef : ListEFOpen)
    if (auto* go = ef.get(); go && !go->activeSelf()) found = go;
  if (found) return *found;
  engine::GameObject& made = world().Instantiate(EFOpen);
  ListEFOpen.push_back(made.ref());
  return made;
}

void NPCGift::ShowOpenEffect(UIItemGift& box) {
  engine::GameObject& ef = getEFOpenBox();
  // A reused effect may still hang under another box, so parent, scale and position are all set
  // again before it is switched on.
  ef.transform().SetParent(&box.transform(), false);
  ef.transform().set_localScale({1, 1, 1});
  ef.transform().set_position(box.transform().position());
  ef.SetActive(true);
}

int NPCGift::RandomvlBox(int _Lv) { return world().random().Range(0, gift::GridSize(_Lv)); }

void NPCGift::CheckUnlock() {
  // The station's lock, when it has one, decides (it also follows level-ups).
  if (auto* base = gameObject().GetComponent<StationBase>()) {
    base->CheckUnlock();
    isUnlock = base->isUnlock;
    return;
  }
  // With no saved level the player counts as level 0, so a LevelUnlock of 0 is open from the
  // start.
  isUnlock = world().services().store->GetInt(KeySave::LevelPlayer, 0) >= LevelUnlock;
}

void NPCGift::ShowNPC() {
  CheckUnlock();
  if (!isUnlock) return;
  // The game controller refreshes the keys as it opens the panel.
  if (auto* game = GameControl::Instance()) game->ShowNPCGift();
  GetKeyBox();
}
