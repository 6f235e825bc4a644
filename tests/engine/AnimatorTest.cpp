/*
 * Checks how an Animator moves between states, keeps time and sends clip events, by stepping a
 * World at a fixed rate and reading back what arrived. Animator and a recording component sit on
 * the same GameObject, so events reach the recorder through OnMessage while the frame is still
 * running. Tests set parameters or call Play, call Step, then compare event names, often with
 * frame numbers, and the current state. Two shared controllers supply the states: one with
 * independent base and shoot layers, one with guarded transitions out of Idle. Each test builds
 * its own World, so frame counts start afresh.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

// A power of two, so float sums of it are exact: 16 steps make exactly 0.25 s and 64 make exactly
// 1 s. A step such as 0.01f would gather rounding error and could move an event to a neighbouring
// frame, breaking the exact frame checks.
constexpr float kDt = 1.0f / 64.0f;

// Stores each message with the frame it arrived in, so tests can check timing as well as order.
// With hideOn set, it deactivates its own object from inside the handler, while the Animator is
// still in the middle of its update.
struct Events : Component {
  std::vector<std::pair<int, std::string>> got;
  bool hideOn = false;
  bool OnMessage(std::string_view name) override {
    got.emplace_back(world().time().frameCount(), std::string(name));
    if (hideOn && name == "Attack") gameObject().SetActive(false);
    return true;
  }
};

// A base layer driven by "StatusAnim" and a shoot layer driven by "isShoot".
std::shared_ptr<AnimController> HeroController() {
  auto c = std::make_shared<AnimController>();
  AnimLayer base;
  base.states = {{"Idle", 1, true, {}},
                 {"Run", 0.5f, true, {{0, "Step"}}},
                 {"Attack", 1, false, {{0.25f, "Attack"}, {1, "AttackDone"}}}};
  // From-state -1 matches any current state, so StatusAnim alone picks the state, its value being
  // the state's index. The condition stays true after entry, yet the state must not restart each
  // frame, or Attack would never reach its event at 0.25 s.
  for (int s = 0; s < 3; ++s)
    base.transitions.push_back({-1, s, {{"StatusAnim", AnimCondition::IntEq, s}}});
  AnimLayer shoot;
  shoot.states = {{"Empty", 1, true, {}},
                  {"Shoot", 1.25f, false, {{0.5f, "SHoot"}, {1.25f, "SHootDone"}}}};
  // Shoot does not loop and has no exit on completion: the layer stays there after 1.25 s until
  // isShoot turns false.
  shoot.transitions = {{0, 1, {{"isShoot", AnimCondition::BoolIs, 1}}},
                       {1, 0, {{"isShoot", AnimCondition::BoolIs, 0}}}};
  c->layers = {base, shoot};
  c->intDefaults = {{"StatusAnim", 0}};
  return c;
}

// Members initialise in declaration order, and each later one uses an earlier one: world creates
// hero, and hero holds both components. Reordering them would use a reference before it is bound.
struct AnimFixture : ::testing::Test {
  World world;
  GameObject& hero = world.CreateEmpty("Hero");
  Events& events = hero.AddComponent<Events>();
  Animator& anim = [&]() -> Animator& {
    auto& a = hero.AddComponent<Animator>();
    a.controller = HeroController();  // set after AddComponent on an active object
    return a;
  }();
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (auto& e : events.got) n.push_back(e.second);
    return n;
  }
};

TEST_F(AnimFixture, NonLoopingClipFiresMidAndEndEventsOnceOnTheRightFrames) {
  anim.SetInteger("StatusAnim", 2);
  // 200 frames run well past the 64 that the clip lasts, so a repeated event would show up in the
  // count.
  for (int i = 0; i < 200; ++i) world.Step(kDt);
  ASSERT_EQ(events.got.size(), 2u);
  EXPECT_EQ(events.got[0],
            (std::pair<int, std::string>{16, "Attack"}));  // entered and advanced in frame 1
  EXPECT_EQ(events.got[1], (std::pair<int, std::string>{64, "AttackDone"}));
  EXPECT_EQ(anim.currentState(), "Attack");
}

TEST_F(AnimFixture, LoopsFireEveryCycleIncludingEventsAtZero) {
  anim.SetInteger("StatusAnim", 1);
  // Events at time 0 fire on entry and again at each wrap: at 0, 0.5 and 1.0 s, which makes three
  // in 64 frames, not two.
  for (int i = 0; i < 64; ++i) world.Step(kDt);  // one second of a 0.5 s loop
  EXPECT_EQ(Names(), (std::vector<std::string>{"Step", "Step", "Step"}));
}

TEST_F(AnimFixture, ShootLayerRunsBesideTheBaseLayerAndSpeedZeroFreezes) {
  anim.SetBool("isShoot", true);
  anim.SetInteger("StatusAnim", 1);
  // 96 frames are 1.5 s, enough for the shoot clip's last event at 1.25 s (frame 80).
  for (int i = 0; i < 96; ++i) world.Step(kDt);
  auto names = Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "SHoot"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "SHootDone"), 1);
  EXPECT_EQ(anim.currentState(0), "Run") << "the base layer is not interrupted";
  anim.SetBool("isShoot", false);
  world.Step(kDt);
  EXPECT_EQ(anim.currentState(1), "Empty");

  events.got.clear();
  anim.speed = 0;
  anim.SetInteger("StatusAnim", 2);
  for (int i = 0; i < 128; ++i) world.Step(kDt);
  EXPECT_TRUE(events.got.empty()) << "a stunned animator fires nothing";
  // Run had wrapped to 1/64 s by frame 97, so a zero here means the layer did switch to Attack and
  // then stood still.
  EXPECT_EQ(anim.stateTime(0), 0);
}

TEST_F(AnimFixture, HidingInAHandlerDropsTheRestAndReactivationResets) {
  events.hideOn = true;
  anim.SetInteger("StatusAnim", 2);
  anim.SetBool("isShoot", true);
  // Attack hides the object at frame 16. The shoot layer's event would be due at frame 32, so 40
  // frames show that it is dropped.
  for (int i = 0; i < 40; ++i) world.Step(kDt);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Attack"}));
  EXPECT_FALSE(hero.activeInHierarchy());
  hero.SetActive(true);
  // Parameters and states are back at the controller's defaults as soon as SetActive returns, with
  // no Step needed.
  EXPECT_EQ(anim.GetInteger("StatusAnim"), 0);
  EXPECT_FALSE(anim.GetBool("isShoot"));
  EXPECT_EQ(anim.currentState(), "Idle");
}

TEST(Animator, PlaySwitchesToANamedStateAtTimeZero) {
  World world;
  GameObject& zone = world.CreateEmpty("RedZone");
  auto& events = zone.AddComponent<Events>();
  auto controller = std::make_shared<AnimController>();
  controller->layers.push_back(
      {{{"Show", 1, true, {}}, {"RedZone_Hide", 0.5f, false, {{0.5f, "HideEF"}}}}, 0, {}});
  Animator& anim = zone.AddComponent<Animator>();
  anim.controller = controller;
  world.Step(kDt);
  anim.Play("RedZone_Hide");
  EXPECT_EQ(anim.currentState(), "RedZone_Hide");
  // The event sits at the clip's very end, 0.5 s or 32 frames after Play: 31 steps must stay
  // silent and the next one fires it.
  for (int i = 0; i < 31; ++i) world.Step(kDt);
  EXPECT_TRUE(events.got.empty());
  world.Step(kDt);
  ASSERT_EQ(events.got.size(), 1u);
  EXPECT_EQ(events.got[0].second, "HideEF");
}

TEST(Animator, ParametersSetWhileBuildingTakeEffectAndReuseStartsFromDefaults) {
  World world;
  std::vector<std::pair<int, std::string>>* got = nullptr;
  Prefab enemy{"Enemy", true, [&](GameObject& root, World&) {
                 // Points into the component on the instance, so it can be read after Instantiate
                 // returns and stays usable while the object is merely deactivated.
                 got = &root.AddComponent<Events>().got;
                 auto& a = root.AddComponent<Animator>();
                 a.SetInteger("StatusAnim", 2);  // before the controller is even there
                 a.controller = HeroController();
                 a.SetBool("isShoot", true);
               }};
  GameObject& go = world.Instantiate(enemy);
  auto& anim = *go.GetComponent<Animator>();
  // The value set before the controller was assigned survives, rather than being replaced by that
  // controller's default of 0.
  EXPECT_EQ(anim.GetInteger("StatusAnim"), 2);
  world.Step(kDt);
  EXPECT_EQ(anim.currentState(0), "Attack");
  EXPECT_EQ(anim.currentState(1), "Shoot");
  // With the step above this makes 16 frames, so Attack is due, while the shoot layer's first
  // event waits until frame 32.
  for (int i = 0; i < 15; ++i) world.Step(kDt);
  ASSERT_EQ(got->size(), 1u);
  EXPECT_EQ((*got)[0], (std::pair<int, std::string>{16, "Attack"}));

  // Back to the pool and out again: a fresh life.
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(anim.GetInteger("StatusAnim"), 0);
  EXPECT_EQ(anim.currentState(0), "Idle");
  EXPECT_EQ(anim.stateTime(0), 0);
  // A controller swapped on a live animator starts from its own defaults.
  auto other = HeroController();
  // HeroController builds a new object on every call, so these edits leave the first controller
  // alone. The checks below run without a Step, so Run comes from defaultState and not from a
  // transition.
  other->layers[0].defaultState = 1;
  other->intDefaults["StatusAnim"] = 1;
  anim.controller = other;
  EXPECT_EQ(anim.currentState(0), "Run");
  EXPECT_EQ(anim.GetInteger("StatusAnim"), 1);
}
}  // namespace

namespace {
// One layer: Idle, then Hit (an event on entry) or Run (events at 0.25 and 0.3).
std::shared_ptr<AnimController> GuardedController() {
  auto c = std::make_shared<AnimController>();
  AnimLayer l;
  l.states = {{"Idle", 1, true, {}},
              {"Hit", 1, false, {{0, "HitStart"}}},
              {"Run", 1, true, {{0.25f, "Left"}, {0.3f, "Right"}}}};
  // Hit only when both hold; Run whenever the status is anything but 0.
  l.transitions = {
      {0, 1, {{"StatusAnim", AnimCondition::IntEq, 3}, {"isHurt", AnimCondition::BoolIs, 1}}},
      {0, 2, {{"StatusAnim", AnimCondition::IntNotEq, 0}}}};
  c->layers = {l};
  return c;
}

// Status 3 with isHurt true satisfies both transitions, and Hit wins because it is listed first.
// Status 3 without isHurt fails Hit's second condition and falls through to Run.
TEST(Animator, ATransitionNeedsEveryConditionAndTheFirstThatHoldsWins) {
  struct Case {
    int status;
    bool hurt;
    const char* state;
  } cases[] = {{0, false, "Idle"}, {0, true, "Idle"}, {3, false, "Run"},
               {3, true, "Hit"},   {1, true, "Run"},  {-1, false, "Run"}};
  for (auto& c : cases) {
    World world;
    GameObject& go = world.CreateEmpty("Unit");
    auto& anim = go.AddComponent<Animator>();
    anim.controller = GuardedController();
    anim.SetInteger("StatusAnim", c.status);
    anim.SetBool("isHurt", c.hurt);
    world.Step(kDt);
    EXPECT_EQ(anim.currentState(), c.state) << c.status << " " << c.hurt;
  }
}

TEST(Animator, SpeedZeroSwitchesStateButFiresNoEntryEventUntilItMovesAgain) {
  World world;
  GameObject& go = world.CreateEmpty("Unit");
  auto& events = go.AddComponent<Events>();
  auto& anim = go.AddComponent<Animator>();
  anim.controller = GuardedController();
  world.Step(kDt);
  anim.speed = 0;  // stunned
  anim.SetInteger("StatusAnim", 3);
  anim.SetBool("isHurt", true);
  // Transitions are still evaluated at speed 0, but the entry event is held back, not lost. These
  // steps end at frame 11, so it arrives at frame 12, the first with speed 1; the extra step after
  // that shows it does not repeat.
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  EXPECT_EQ(anim.currentState(), "Hit");
  EXPECT_TRUE(events.got.empty());
  anim.speed = 1;
  world.Step(kDt);
  world.Step(kDt);
  EXPECT_EQ(events.got, (std::vector<std::pair<int, std::string>>{{12, "HitStart"}}));
}

TEST(Animator, AHandlerThatChangesTheStateDropsTheOldStatesLaterEventsThatFrame) {
  struct Switcher : Component {
    std::vector<std::string> got;
    bool OnMessage(std::string_view name) override {
      got.emplace_back(name);
      if (name == "Left") GetComponent<Animator>()->Play("Idle");
      return true;
    }
  };
  World world;
  GameObject& go = world.CreateEmpty("Unit");
  auto& sw = go.AddComponent<Switcher>();
  auto& anim = go.AddComponent<Animator>();
  anim.controller = GuardedController();
  anim.SetInteger("StatusAnim", 1);
  world.Step(kDt);  // into Run
  // Run has no way out, so the state holds, and with the status at 0 no transition leads away from
  // Idle once the handler plays it.
  anim.SetInteger("StatusAnim", 0);
  // Run's time goes from about 0.016 to 0.316 s, past 0.25 and 0.3. Left's handler calls Play in
  // between, so Right is dropped, and the rest of the frame's time is not carried into Idle.
  world.Step(0.3f);  // passes both Left and Right in one frame
  EXPECT_EQ(sw.got, (std::vector<std::string>{"Left"}));
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_EQ(anim.stateTime(), 0) << "the new state starts from its beginning";
}
}  // namespace

namespace {
TEST(Animator, EntryEventsFireOnTheFirstFrameAndAfterPlayAndDefaultsAnswerUnsetParameters) {
  World world;
  GameObject& go = world.CreateEmpty("Pickup");
  auto& events = go.AddComponent<Events>();
  auto c = std::make_shared<AnimController>();
  AnimLayer l;
  l.states = {{"Spawn", 1, false, {{0, "Appear"}}}, {"Hide", 1, false, {{0, "Vanish"}}}};
  // Both layers are copies of the same states, so an event name alone tells which state a layer
  // was in.
  c->layers = {l, l};
  c->boolDefaults = {{"isShoot", true}};
  c->intDefaults = {{"StatusAnim", 4}};
  auto& anim = go.AddComponent<Animator>();
  anim.controller = c;
  EXPECT_TRUE(anim.GetBool("isShoot"));
  EXPECT_EQ(anim.GetInteger("StatusAnim"), 4);
  EXPECT_FALSE(anim.GetBool("unknown"));
  EXPECT_EQ(anim.GetInteger("unknown"), 0);
  // Replaces layer 1's Spawn before its entry event has fired, so frame 1 brings Appear from layer
  // 0 and Vanish from layer 1, with no second Appear.
  anim.Play("Hide", 1);  // before the first frame
  anim.Play("Hide", 2);  // no such layer: nothing
  // An unknown state name leaves layer 0 in Spawn, as Appear in frame 1 confirms.
  anim.Play("Nowhere");
  EXPECT_EQ(anim.currentState(1), "Hide");
  EXPECT_EQ(anim.currentState(2), "");
  EXPECT_EQ(anim.stateTime(2), 0);
  world.Step(kDt);
  EXPECT_EQ(events.got, (std::vector<std::pair<int, std::string>>{{1, "Appear"}, {1, "Vanish"}}));
  // Without a layer argument Play acts on layer 0. Its Vanish is the third event; layer 1, already
  // in Hide, does not fire again.
  anim.Play("Hide");
  world.Step(kDt);
  EXPECT_EQ(events.got.back(), (std::pair<int, std::string>{2, "Vanish"}));
  EXPECT_EQ(events.got.size(), 3u);
}
}  // namespace
