/*
 * Turns the master's upgrade data into a working station. BuildMasterStation puts the controller
 * on the station's root, converts each data line into one of its entries, then gives the panel a
 * title and a scrolling list. It creates no rows itself: the controller receives the list's
 * content as the parent and MasterRowPrefab as the template to make them from.
 */
#include "content/MasterStation.h"

#include "content/PanelKit.h"
#include "game/progression/NPCControl.h"
#include "game/stations/StationBase.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {
constexpr engine::Vec2 kRow{1180, 78};
// With the gap a row takes 84 units, so the 680 high window holds eight (8 x 78 + 7 x 6 = 666) and
// a ninth makes the list scroll.
constexpr float kRowGap = 6;
constexpr engine::Color kNoMoney{0.35f, 0.2f, 0.2f, 1};

ItemNPC1 ItemOf(const MasterLineData& l) {
  ItemNPC1 item;
  item.typeItem = l.stat;
  item.LevelDefault = l.levelDefault;
  item.MaxLevel = l.maxLevel;
  item.vlIncrease = l.step;
  item.imItem = l.icon;
  item.NameItem = l.name;
  item.InforItem = l.info;
  item.typeCoin = l.currency;
  item.CoinUpgrade = l.basePrice;
  return item;
}
}  // namespace

engine::Prefab MasterRowPrefab() {
  return {
      "RowUpgrade", true, [](GameObject& root, World& w) {
        root.transform().rect = engine::RectData{};
        // The size is written through rect, so rect must be given a value first.
        root.transform().rect->size = kRow;
        root.AddComponent<engine::Image>().color = kit::kCell;
        auto& row = root.AddComponent<UIUpgradeNPC>();
        row.imItem = engine::RefTo(kit::Picture(w, root, "imItem", {-545, 0}, {64, 64}, {}));
        row.txtName = engine::RefTo(kit::Text(w, root, "txtName", {-330, 16}, {300, 40}, 30));
        row.txtLevel = engine::RefTo(kit::Text(w, root, "txtLevel", {-330, -20}, {300, 32}, 24));
        row.txtInforItem =
            engine::RefTo(kit::Text(w, root, "txtInforItem", {30, 0}, {420, 70}, 26));
        GameObject& price = kit::Widget(w, root, "Price", {325, 0}, {170, 64});
        row.imCoin = engine::RefTo(kit::Picture(w, price, "imCoin", {-58, 0}, {44, 44}, {}));
        row.txtCoinUpgrade =
            engine::RefTo(kit::Text(w, price, "txtCoinUpgrade", {25, 0}, {116, 50}, 30));
        row.btUpgrade =
            engine::RefTo(kit::Tap(w, root, "btUpgrade", {500, 0}, {160, 64}, "Upgrade"));
        // Has the same place and size as btUpgrade, so it starts inactive; with both active they
        // would cover each other.
        auto& no = kit::Tap(w, root, "btnoMoney", {500, 0}, {160, 64}, "No money");
        if (auto* im = no.gameObject().GetComponent<engine::Image>()) im->color = kNoMoney;
        no.gameObject().SetActive(false);
        row.btnoMoney = engine::RefTo(no);
      }};
}

NPCControl& BuildMasterStation(World& w, GameObject& station, GameObject& panel,
                               const MasterData& data) {
  auto& npc = station.AddComponent<NPCControl>();
  for (const MasterLineData& l : data.lines) npc.ListItemNPC.push_back(ItemOf(l));
  // Without a StationBase on the root, LevelUnlock keeps the controller's own default.
  if (auto* base = station.GetComponent<StationBase>()) npc.LevelUnlock = base->LevelUnlock;
  kit::Text(w, panel, "txtTitle", {0, 350}, {700, 80}, 52, "Master");
  // Rows fill a window under the title, clear of the close button; a longer list scrolls.
  GameObject& content =
      kit::ScrollList(w, panel, "List", {0, -40}, {1200, 680}, 1, kRow, {0, kRowGap});
  npc.ParentItem = content.ref();
  npc.prefabItem = MasterRowPrefab();
  return npc;
}

}  // namespace grimward
