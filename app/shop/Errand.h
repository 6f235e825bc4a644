#pragma once
// The bot's shopping errands. An errand is one panel the bot works through, with the same
// taps and walks a person's input gives:
//   - at home before Play, a panel of the home menu: tap its menu button;
//   - at the start of a fight, a station of the plaza: walk into its trigger (triggers fire
//     on entry only, so the bot walks out again before the next station).
// Then, while the panel shows: observe the scene (read only) into a ShopState, let the errand's
// pure decision pick the next choice, tap its widgets, check that it went through and record
// it; with nothing left to choose, tap the panel's close button.
//
// To add an errand (a station, a menu panel): write a function returning an Errand in a file
// of its own under app/shop/, and add one line for it to AllErrands (app/shop/Errands.cpp),
// where the order of the list is the order the bot runs them. `decide` and `apply` must be pure
// (no world): the table tests and the benchmark of the decisions call them on plain states.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shop/ShopState.h"
#include "engine/core/World.h"

namespace grimward::shop {

enum class Phase { Home, Fight };

struct Errand {
  std::string name;  // for log lines
  Phase phase = Phase::Home;
  // Home: the menu button that opens the panel ("Canvas/PanelButtonMenu/Heroes").
  std::string openButton;
  // Fight: the station's root ("Stations/StationMaster"); the bot walks to its position.
  std::string stationRoot;
  std::string panel;  // "Canvas/PanelNPC1": the errand acts while it is shown
  std::string close;  // "Canvas/PanelNPC1/BtClose"
  // Fight: a zone to stand in instead of a panel (a toll bridge's, "World/Bridges/Bridge0/
  // ColBridge"): the errand acts while the hero stands inside it, and has no close button.
  std::string zone;

  // Fills this errand's part of the state from the scene (reads only).
  std::function<void(engine::World&, ShopState&)> observe;
  // The next thing to do, none when done. Pure.
  std::function<std::optional<ShopChoice>(const ShopState&, ShopPolicy)> decide;
  // The state after the choice, as the bot expects it (pure): what the benchmark and the
  // planning of later errands see.
  std::function<void(ShopState&, const ShopChoice&)> apply;
  // The widgets to tap, in order, to carry the choice out (paths from the scene's roots).
  std::function<std::vector<std::string>(engine::World&, const ShopChoice&)> taps;
  // Whether the choice went through, from the observed states before and after. Empty: the
  // price left the choice's currency (or, for a free choice, the state changed as `apply`
  // says for gold and gems).
  std::function<bool(const ShopState&, const ShopState&, const ShopChoice&)> done;
  // While true of the state after a choice, its outcome is still coming (the wheel turning):
  // the bot waits for it before it checks `done`. Empty: it comes at once.
  std::function<bool(const ShopState&)> pending;
  // Completes the recorded choice from the state after it (what a draw gave). Optional.
  std::function<void(const ShopState&, ShopChoice&)> outcome;
  int maxActs = 200;  // a bound on the choices in one visit
};

// Every errand, in the order the bot runs them (each phase keeps this order). Built from the
// scene, so stations can be looked up.
std::vector<Errand> AllErrands(engine::World& world);

// The state of the whole scene: the common part (balances, level, map, hero) and every
// errand's part.
ShopState Observe(engine::World& world, const std::vector<Errand>& errands);

// The choices the bot would make on this state, errand after errand, each applied before the
// next decision (no world): what the bot decides between two maps.
std::vector<ShopChoice> Plan(ShopState state, ShopPolicy policy, const std::vector<Errand>& errands,
                             Phase phase);

// The input a shopping bot gives: taps on widgets and steering of the hero.
class ShopHands {
 public:
  virtual ~ShopHands() = default;
  virtual void Tap(const char* path) = 0;
  virtual bool tapping() const = 0;  // a tap or a drag is under way
  // Drags a finger across the screen (pixels, origin bottom left): how a list is scrolled.
  virtual void Drag(engine::Vec2 from, engine::Vec2 to) = 0;
  virtual void WalkTo(engine::Vec3 goal) = 0;  // steer the hero toward a point
  virtual void StandStill() = 0;               // let go of the stick
  virtual void FreeSteer() = 0;                // fight as usual
};

}  // namespace grimward::shop
