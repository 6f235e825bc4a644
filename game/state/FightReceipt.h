#pragma once
// What a fight paid, shown where it ends: the gold, experience and items gained from the
// moment the wave bar shows (the fight starts) to the moment it hides (won, lost or left),
// written into the won and lost panels' labels. At the end a question of leaving the fight
// is moot, so it is closed then too.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class FightReceipt : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Label>> txtPaid;
  engine::Ref<engine::GameObject> confirmLeave;

  // "+95 gold   +65 exp   +1 item", coloured; nothing gained reads as such.
  static std::string Text(long long gold, long long exp, long long items);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Totals {
    long long gold = 0, exp = 0, items = 0;
  };
  static Totals Now();
  Totals start_;
  bool started_ = false;
};
