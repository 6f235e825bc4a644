/*
 * Draws a backpack cell and forwards its click to the backpack. SetInforItem stores the piece and
 * shows it through ShowPieceLook, which works on any level label, icon and frame; ClickItem later
 * passes the stored values on.
 */
#include "game/progression/UIItemBuy.h"

#include <algorithm>

#include "game/progression/BackpackControl.h"
#include "game/state/SoundControl.h"

// With 5 colours, level 1 takes index 0 and level 9 index 4. An empty list gives white, and the
// 64-bit subtraction cannot overflow even for the lowest int.
engine::Color FrameForLevel(const std::vector<engine::Color>& frames, int _lv) {
  if (frames.empty()) return engine::Color::white();
  long long i = std::clamp<long long>(static_cast<long long>(_lv) - 1, 0,
                                      static_cast<long long>(frames.size()) - 1);
  return frames[static_cast<std::size_t>(i)];
}

void ShowPieceLook(int _lv, const std::string& _icon, const engine::Ref<engine::Label>& level,
                   const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Image>& frame,
                   const std::vector<engine::Color>& frames) {
  if (auto* t = level.get()) t->text = std::to_string(_lv);
  if (auto* im = icon.get()) im->sprite = _icon;
  // Without a colour list the frame keeps the colour it has instead of turning white.
  if (auto* f = frame.get(); f && !frames.empty()) f->color = FrameForLevel(frames, _lv);
}

void UIItemBuy::Awake() {
  if (auto* b = btItem.get()) b->onClick.Add([this] { ClickItem(); });
}

void UIItemBuy::SetInforItem(const ReadDataItem& _dt, const std::string& _name,
                             const std::string& _imIt) {
  // The copy includes the piece's serial, so the click passes on this very piece and not just an
  // equal one.
  dataItem = _dt;
  Name = _name;
  spItem = _imIt;
  ShowPieceLook(_dt.LvItem, _imIt, txtLevel, imItem, imFrame, ListFrame);
}

void UIItemBuy::ClickItem() {
  auto* bp = BackpackControl::Instance();
  if (!bp) return;
  if (auto* merge = bp->PanelMerge.get(); merge && merge->activeSelf()) return;
  bp->ShowInforEquipmentBuy(dataItem, Name, spItem);
  if (auto* s = SoundControl::Instance()) s->PlayClick();
}
