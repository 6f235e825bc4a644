/*
 * Takes a snapshot of the player's running totals on enable and another on disable, and writes the
 * difference into the labels.
 */
#include "game/state/FightReceipt.h"

#include "game/progression/BackpackControl.h"
#include "game/state/ExpCurve.h"
#include "game/state/GameControl.h"

std::string FightReceipt::Text(long long gold, long long exp, long long items) {
  if (gold == 0 && exp == 0 && items == 0) return "Nothing gained";
  std::string out = "<color=#FFD24A>+" + std::to_string(gold) + " gold</color>   " +
                    "<color=#8FD4FF>+" + std::to_string(exp) + " exp</color>";
  // Gold and experience are shown even at 0, items are not.
  if (items > 0)
    out += "   <color=#B8F28A>+" + std::to_string(items) + (items == 1 ? " item" : " items") +
           "</color>";
  return out;
}

FightReceipt::Totals FightReceipt::Now() {
  Totals t;
  if (auto* gc = GameControl::Instance()) {
    t.gold = gc->Gold;
    // Experience over levels: what the levels reached took, plus the current level's share.
    t.exp = gc->Exp;
    // Levelling subtracts from Exp, so the requirements already paid are added back: from level 1
    // with 390 to level 2 with 10, the totals are 390 and 410, a gain of 20.
    for (int l = 1; l < gc->LevelPlayer; ++l) t.exp += ExpForLevel(l);
  }
  if (auto* pack = BackpackControl::Instance())
    t.items = static_cast<long long>(pack->ListDataItemBuy.size());
  return t;
}

void FightReceipt::OnEnable() {
  start_ = Now();
  started_ = true;
}

void FightReceipt::OnDisable() {
  if (!started_) return;
  // Clearing the flag ties each snapshot to one receipt.
  started_ = false;
  Totals end = Now();
  std::string text = Text(end.gold - start_.gold, end.exp - start_.exp, end.items - start_.items);
  for (auto& ref : txtPaid)
    if (auto* label = ref.get()) label->text = text;
  if (auto* question = confirmLeave.get()) question->SetActive(false);
}
