/*
 * Fills a PanelHeroes controller with references to the widgets it drives and sends button clicks
 * back to it through references that are checked on each press. The portraits are not created
 * while the panel is built: the controller gets a prefab for them, and the callback stored in
 * HeroLinks loads the list when it is handed a hero. The drawn figures are added after the first
 * load that finds the list empty, so they always have a portrait to sit in.
 */
#include "content/HeroesPanel.h"

#include "content/PanelKit.h"
#include "content/PortraitFigure.h"
#include "game/hero/HeroLinks.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/PanelHeroes.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {

constexpr engine::Vec2 kPortrait{150, 150};
constexpr engine::Color kFrame{0.95f, 0.75f, 0.2f, 1};

// The layers are stacked by creation order: a 150 wide frame, then a 136 wide inset that leaves
// (150 - 136) / 2 = 7 units of frame showing on each side, then the picture. The button is on the
// root, so the frame is kept from taking its presses.
engine::Prefab PortraitPrefab() {
  return {
      "ItemHeroes", true, [](GameObject& root, World& w) {
        root.transform().rect = engine::RectData{};
        root.transform().rect->size = kPortrait;
        root.AddComponent<engine::Image>().color = kit::kCell;
        auto& item = root.AddComponent<UIItemHeroes>();
        // The frame sits behind the picture, a border around it.
        GameObject& frame = kit::Widget(w, root, "imFrameChoice", {0, 0}, {150, 150}, false);
        auto& fi = frame.AddComponent<engine::Image>();
        fi.color = kFrame;
        fi.raycastTarget = false;
        kit::Picture(w, root, "Inset", {0, 0}, {136, 136}, {}, kit::kInset);
        item.imFrameChoice = frame.ref();
        item.imHeroes = engine::RefTo(kit::Picture(w, root, "imHeroes", {0, 8}, {110, 110}, {}));
        auto& button = root.AddComponent<engine::Button>();
        item.btClick = engine::RefTo(button);
        engine::Ref<UIItemHeroes> self = engine::RefTo(item);
        button.onClick.Add([self] {
          if (auto* i = self.get()) i->CLickItem();
        });
      }};
}

// A gem price under a button: the gem picture and the number.
engine::Label& Price(World& w, GameObject& panel, const char* name, const char* label,
                     engine::Vec2 at) {
  // The picture covers x -80 to -40 and the number -40 to 90, so they touch without overlapping.
  GameObject& price = kit::Widget(w, panel, name, at, {220, 50});
  kit::Picture(w, price, "imGem", {-60, 0}, {40, 40}, "icon_gem");
  return kit::Text(w, price, label, {25, 0}, {130, 46}, 32);
}

// F is a pointer to a PanelHeroes method, called through the checked reference; a press after the
// controller is gone does nothing.
template <class F>
engine::Button& Action(World& w, GameObject& panel, const char* name, engine::Vec2 at,
                       const char* caption, PanelHeroes& pn, F f) {
  auto& b = kit::Tap(w, panel, name, at, {220, 80}, caption);
  engine::Ref<PanelHeroes> self = engine::RefTo(pn);
  b.onClick.Add([self, f] {
    if (auto* p = self.get()) (p->*f)();
  });
  return b;
}

}  // namespace

PanelHeroes& BuildHeroesPanel(World& w, GameObject& panel, std::vector<Visual> figures) {
  auto& pn = panel.AddComponent<PanelHeroes>();
  kit::Text(w, panel, "txtTitle", {-380, 330}, {420, 70}, 48, "Heroes");
  pn.txtName = engine::RefTo(kit::Text(w, panel, "txtName", {250, 300}, {500, 70}, 48));
  pn.txtLevel = engine::RefTo(kit::Text(w, panel, "txtLevel", {250, 235}, {500, 50}, 34));
  pn.txtInfor = engine::RefTo(kit::Text(w, panel, "txtInfor", {250, 50}, {500, 300}, 28));
  // Buy and Select share one place, so whichever is drawn later covers the other if both are
  // active.
  pn.btBuy =
      engine::RefTo(Action(w, panel, "btBuy", {120, -140}, "Buy", pn, &PanelHeroes::ClickBuy));
  pn.btSelect = engine::RefTo(
      Action(w, panel, "btSelect", {120, -140}, "Select", pn, &PanelHeroes::ClickSelect));
  pn.btUpgrade = engine::RefTo(
      Action(w, panel, "btUpgrade", {390, -140}, "Upgrade", pn, &PanelHeroes::CLickUpgrade));
  pn.txtCoinBuy = engine::RefTo(Price(w, panel, "PriceBuy", "txtCoinBuy", {120, -210}));
  pn.txtCoinUpgrade = engine::RefTo(Price(w, panel, "PriceUpgrade", "txtCoinUpgrade", {390, -210}));
  // A row of four portraits; more heroes than that scroll.
  GameObject& row = kit::ScrollList(w, panel, "HeroList", {0, -315}, {1200, 150}, 4, kPortrait,
                                    {30, 10}, "ParentItem");
  pn.ParentItem = row.ref();
  pn.pbItemButtonHeroes = PortraitPrefab();
  engine::Ref<PanelHeroes> self = engine::RefTo(pn);
  // The closure owns the figures; the parameter is empty after this move.
  HeroLinks::heroesPanel = [self, figures = std::move(figures)](PlayerControl& hero) {
    auto* p = self.get();
    if (!p) return;
    // Read before loading, because loading fills the list. Later calls still refresh the portraits
    // but must stop here, or each would get a second figure.
    const bool made = !p->ListItemHeroes.empty();
    p->LoadAllItemHeroes(hero.ListHeroes, hero.ListDataHeroes);
    if (made) return;
    // Stops at the shorter list: a hero without a figure keeps a plain portrait.
    for (std::size_t i = 0; i < p->ListItemHeroes.size() && i < figures.size(); ++i)
      if (auto* item = p->ListItemHeroes[i].get(); item && item->imHeroes)
        BuildPortraitFigure(p->world(), item->imHeroes->gameObject(), figures[i]);
  };
  return pn;
}

}  // namespace grimward
