#pragma once
// Animators: layers of states with clips, instant transitions on integer and boolean
// parameters, and events on clip times. Advanced once per frame in the animation phase:
// each layer first takes at most one transition (the new state starts at time 0 and its
// events at 0 fire on entry), then advances by dt × speed and fires the events whose time
// falls in (previous, now]. Non-looping clips stop at their end, so end events fire once;
// looping clips fire every cycle. Speed 0 neither advances nor fires. Events go to the
// animator's own object as messages; one whose handler hides the object drops the rest of
// that object's events this frame, and one whose handler switches states with Play drops
// the rest of that animator's events this frame. The controller may be set at any time, and
// parameters set before the first activation are kept; activating the object again resets states
// and parameters to the controller's defaults.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimCurve.h"
#include "engine/core/World.h"

namespace engine {

struct AnimEvent {
  float time = 0;
  std::string function;
};
struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimEvent> events;
  std::vector<AnimCurve> curves = {};  // for drawing only; the animator never reads them
};
struct AnimCondition {
  std::string param;
  enum Op { IntEq, IntNotEq, BoolIs } op = IntEq;
  int value = 0;
};
struct AnimTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimCondition> when;
  bool toSelf = false;  // an any-state transition may restart its own target
};
struct AnimLayer {
  std::vector<AnimClip> states;  // one clip per state; the clip name is the state name
  int defaultState = 0;
  std::vector<AnimTransition> transitions;
};
struct AnimController {
  std::vector<AnimLayer> layers;
  std::map<std::string, int, std::less<>> intDefaults;
  std::map<std::string, bool, std::less<>> boolDefaults;
};

class Animator : public Component {
 public:
  std::shared_ptr<const AnimController> controller;
  float speed = 1;

  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  // Switches the layer to the named state at time 0.
  void Play(std::string_view state, int layer = 0);
  std::string_view currentState(int layer = 0) const;
  float stateTime(int layer = 0) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Animators;
  struct LayerState {
    int state = 0;
    float time = 0;
    bool entered = false;  // time-0 events of the current state already fired
  };
  void Reset();
  void Bind() const;
  void Advance(float dt);
  bool Fire(const AnimClip& clip, float from, float to, bool includeFrom);
  bool Holds(const AnimCondition& c) const;

  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, bool, std::less<>> bools_;
  mutable std::vector<LayerState> layers_;
  mutable const AnimController* bound_ = nullptr;
  bool enabledBefore_ = false;
  bool listed_ = false;              // in the live list (between OnEnable and OnDisable)
  mutable std::uint64_t plays_ = 0;  // counts switches, so event delivery notices them
};

class Animators {
 public:
  explicit Animators(World& world);
  static Animators& Of(World& world) { return world.Module<Animators>(); }

 private:
  friend class Animator;
  std::vector<Animator*> live_;
};

}  // namespace engine
