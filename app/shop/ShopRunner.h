#pragma once
// Works the errands of one phase (app/shop/Errand.h) frame by frame through a ShopHands: call
// Frame() before each frame of the world while busy(). What went through is kept, in order,
// for the map's report.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shop/CoinLedger.h"
#include "app/shop/Errand.h"

namespace grimward::shop {

class ShopRunner {
 public:
  ShopRunner(engine::World& world, ShopHands& hands, ShopPolicy policy);

  // Queues the errands of a phase (none with policy none).
  void Begin(Phase phase);
  bool busy() const { return stage_ != Stage::Idle; }
  void Frame();
  // What the bot did since the last call.
  std::vector<ShopChoice> TakeBought();
  // What each of those choices moved, for the ledger (a toll: its price, as the walk into its
  // zone may cross a fight's kills).
  std::vector<CoinMove> TakeMoves() { return std::exchange(moves_, {}); }

 private:
  enum class Stage { Idle, Pick, WaitPanel, Act, WaitTaps, Close, WaitClosed, Leave };
  bool PanelShown() const;  // the errand's panel, or the hero in its zone
  bool InZone() const;
  bool InPlaza() const;
  long long GoldMoved(const ShopState& after) const;
  bool ArrivedLongAgo();
  void Pick();
  void Act();
  void Finish(const char* why);
  void Next();
  bool AtLaneMouth() const;
  // Walks to goal along the plaza's middle (x = 0): the stations stand on its sides, and a
  // straight line between two of them may cross a third one's trigger, which opens its panel.
  void WalkVia(engine::Vec3 goal);
  void FollowRoute();

  engine::World& world_;
  ShopHands& hands_;
  ShopPolicy policy_;
  std::vector<Errand> errands_;
  std::deque<const Errand*> queue_;
  const Errand* current_ = nullptr;
  Stage stage_ = Stage::Idle;
  Phase phase_ = Phase::Home;
  int waited_ = 0;  // frames in this stage
  int acts_ = 0;
  int arrived_ = 0;
  int drags_ = 0;  // of a list, before the next tap
  std::deque<std::string> taps_;
  std::deque<engine::Vec3> legs_;
  ShopState before_;
  ShopChoice choice_;
  // A zone errand's choice and the state it was made on, before the walk in.
  std::optional<std::pair<ShopState, ShopChoice>> picked_;
  std::vector<ShopChoice> bought_;
  std::vector<CoinMove> moves_;
};

}  // namespace grimward::shop
