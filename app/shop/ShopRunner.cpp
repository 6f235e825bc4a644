#include "app/shop/ShopRunner.h"

#include "app/shop/ListScroll.h"

#include "engine/physics/Physics.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/hero/PlayerControl.h"

#include <cmath>
#include <tuple>

namespace grimward::shop {

namespace {
// Frames a walk to a station or a panel's opening may take before the errand is given up.
constexpr int kWalkFrames = 20 * 60;
constexpr int kOpenFrames = 60;
// Frames after the last tap of a choice before its outcome is read (the click lands on the
// tap's up, one frame after its down).
constexpr int kSettleFrames = 2;
// Where the plaza opens into the lane toward the arena.
constexpr engine::Vec3 kLaneMouth{0, 0, 33};
// Frames an outcome that comes later (a wheel's turn) may take.
constexpr int kPendingFrames = 10 * 60;
// Drags of a list before one tap: a list of many windows' height, or one that will not move.
constexpr int kMostDrags = 30;

bool Went(const ShopState& before, const ShopState& after, const ShopChoice& c) {
  if (c.coin && c.price > 0) return before.Balance(*c.coin) - after.Balance(*c.coin) == c.price;
  return false;
}
}  // namespace

ShopRunner::ShopRunner(engine::World& world, ShopHands& hands, ShopPolicy policy)
    : world_(world), hands_(hands), policy_(policy), errands_(AllErrands(world)) {}

void ShopRunner::Begin(Phase phase) {
  queue_.clear();
  phase_ = phase;
  if (policy_ == ShopPolicy::none) return;
  for (const Errand& e : errands_)
    if (e.phase == phase) queue_.push_back(&e);
  Next();
}

std::vector<ShopChoice> ShopRunner::TakeBought() { return std::exchange(bought_, {}); }

bool ShopRunner::PanelShown() const {
  if (!current_->zone.empty()) return InZone();
  engine::GameObject* go = world_.Find(current_->panel);
  return go && go->activeInHierarchy();
}

bool ShopRunner::InZone() const {
  engine::GameObject* go = world_.Find(current_->zone);
  auto* zone = go ? go->GetComponent<engine::Collider>() : nullptr;
  auto* hero = PlayerControl::Instance();
  if (!zone || !hero) return false;
  engine::Vec3 p = hero->transform().position();
  engine::Collider::Bounds b = zone->bounds();
  return p.x > b.min().x && p.x < b.max().x && p.z > b.min().z && p.z < b.max().z;
}

void ShopRunner::WalkVia(engine::Vec3 goal) {
  legs_.clear();
  auto* hero = PlayerControl::Instance();
  if (hero) {
    engine::Vec3 p = hero->transform().position();
    if (std::fabs(p.x) > 1) legs_.push_back({0, 0, p.z});
    if (std::fabs(goal.x) > 1) legs_.push_back({0, 0, goal.z});
  }
  legs_.push_back(goal);
  hands_.WalkTo(legs_.front());
}

void ShopRunner::FollowRoute() {
  auto* hero = PlayerControl::Instance();
  if (!hero || legs_.size() < 2) return;
  engine::Vec3 d = hero->transform().position() - legs_.front();
  if (std::hypot(d.x, d.z) > 1) return;
  legs_.pop_front();
  hands_.WalkTo(legs_.front());
}

// The gold a choice that went through moved: the change across its taps, or for a zone, whose
// walk in may cross a fight's kills, its price.
long long ShopRunner::GoldMoved(const ShopState& after) const {
  if (current_->zone.empty()) return after.gold - before_.gold;
  return choice_.coin == CoinUpgrade::Gold ? -choice_.price : 0;
}

bool ShopRunner::InPlaza() const {
  auto* hero = PlayerControl::Instance();
  return hero && hero->transform().position().z < kLaneMouth.z;
}

bool ShopRunner::AtLaneMouth() const {
  auto* hero = PlayerControl::Instance();
  if (!hero) return true;
  engine::Vec3 d = hero->transform().position() - kLaneMouth;
  return std::hypot(d.x, d.z) < 1.5f;
}

// At the station for a second and still no panel: it is locked.
bool ShopRunner::ArrivedLongAgo() {
  if (current_->phase != Phase::Fight) return false;
  auto* hero = PlayerControl::Instance();
  engine::GameObject* root = world_.Find(current_->stationRoot);
  if (!hero || !root) return true;
  engine::Vec3 d = hero->transform().position() - root->transform().position();
  if (std::hypot(d.x, d.z) > 0.6f) {
    arrived_ = 0;
    return false;
  }
  return ++arrived_ > 60;
}

void ShopRunner::Next() {
  const bool wasAtStation = current_ && current_->phase == Phase::Fight;
  current_ = nullptr;
  if (queue_.empty()) {
    // From a station at the plaza's side, the way to the arena is through the lane's mouth:
    // straight at the enemies the hero would run into the lane's wall.
    if (wasAtStation && phase_ == Phase::Fight && InPlaza()) {
      WalkVia(kLaneMouth);
      stage_ = Stage::Leave;
      waited_ = 0;
      return;
    }
    stage_ = Stage::Idle;
    hands_.FreeSteer();
    return;
  }
  current_ = queue_.front();
  queue_.pop_front();
  stage_ = Stage::Pick;
  waited_ = 0;
  acts_ = 0;
  arrived_ = 0;
}

void ShopRunner::Finish(const char* why) {
  engine::Log().Debug("shop: {} {}", current_->name, why);
  Next();
}

void ShopRunner::Pick() {
  // Nothing worth doing there: skip the stop (and its walk).
  ShopState s = Observe(world_, errands_);
  std::optional<ShopChoice> c = current_->decide ? current_->decide(s, policy_) : std::nullopt;
  if (!c) return Finish("skipped");
  // A zone takes its due from the moment the hero steps in: what it cost is reckoned from here.
  picked_.reset();
  if (!current_->zone.empty()) picked_ = {s, *c};
  if (current_->phase == Phase::Home) {
    hands_.Tap(current_->openButton.c_str());
  } else {
    engine::GameObject* root = world_.Find(current_->stationRoot);
    if (!root) return Finish("has no station");
    WalkVia(root->transform().position());
  }
  stage_ = Stage::WaitPanel;
  waited_ = 0;
}

void ShopRunner::Act() {
  ShopState s = Observe(world_, errands_);
  std::optional<ShopChoice> c =
      acts_ < current_->maxActs ? current_->decide(s, policy_) : std::nullopt;
  if (!c) {
    stage_ = Stage::Close;
    return;
  }
  before_ = s;
  choice_ = *c;
  if (picked_ && acts_ == 0) std::tie(before_, choice_) = *std::exchange(picked_, std::nullopt);
  std::vector<std::string> taps =
      current_->taps ? current_->taps(world_, *c) : std::vector<std::string>{};
  taps_.assign(taps.begin(), taps.end());
  stage_ = Stage::WaitTaps;
  waited_ = 0;
}

void ShopRunner::Frame() {
  ++waited_;
  switch (stage_) {
    case Stage::Idle:
      return;
    case Stage::Pick:
      return Pick();
    case Stage::WaitPanel:
      FollowRoute();
      if (PanelShown()) {
        hands_.StandStill();
        // Rows made when the panel woke get their places before they are tapped.
        engine::EventSystem::Of(world_).LayoutCanvases();
        stage_ = Stage::Act;
      } else if (waited_ > (current_->phase == Phase::Fight ? kWalkFrames : kOpenFrames) ||
                 ArrivedLongAgo()) {
        Finish("did not open");
      }
      return;
    case Stage::Act:
      return Act();
    case Stage::WaitTaps:
      if (hands_.tapping()) return;
      if (!taps_.empty()) {
        // A widget in a list the window does not show whole: the list is dragged first.
        engine::EventSystem::Of(world_).LayoutCanvases();
        std::optional<FingerDrag> drag =
            drags_ < kMostDrags ? DragToShow(world_, taps_.front()) : std::nullopt;
        if (drag) {
          hands_.Drag(drag->from, drag->to);
          ++drags_;
        } else {
          hands_.Tap(taps_.front().c_str());
          taps_.pop_front();
          drags_ = 0;
        }
        waited_ = 0;
        return;
      }
      if (waited_ < kSettleFrames) return;
      {
        engine::EventSystem::Of(world_).LayoutCanvases();
        ShopState after = Observe(world_, errands_);
        if (current_->pending && current_->pending(after) && waited_ < kPendingFrames) return;
        bool ok = current_->done ? current_->done(before_, after, choice_)
                                 : Went(before_, after, choice_);
        if (!ok) {
          engine::Log().Debug("shop: {} refused {} {}", current_->name, choice_.action,
                              choice_.target);
          stage_ = Stage::Close;
          return;
        }
        if (current_->outcome) current_->outcome(after, choice_);
        bought_.push_back(choice_);
        moves_.push_back(
            {choice_.station, current_->phase, GoldMoved(after), after.gems - before_.gems});
        ++acts_;
        stage_ = Stage::Act;
      }
      return;
    case Stage::Close:
      // A zone has nothing to close: the fight goes on from where the hero stands.
      if (!current_->zone.empty()) return Finish("done");
      hands_.Tap(current_->close.c_str());
      stage_ = Stage::WaitClosed;
      waited_ = 0;
      return;
    case Stage::WaitClosed:
      if (hands_.tapping()) return;
      if (!PanelShown() || waited_ > kOpenFrames) Finish("done");
      return;
    case Stage::Leave:
      FollowRoute();
      if (AtLaneMouth() || waited_ > kWalkFrames) {
        stage_ = Stage::Idle;
        hands_.FreeSteer();
      }
      return;
  }
}

}  // namespace grimward::shop
