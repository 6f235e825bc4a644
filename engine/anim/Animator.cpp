#include "engine/anim/Animator.h"

#include <algorithm>
#include <utility>

namespace engine {

Animators::Animators(World& world) {
  world.AddSystem(Phase::Animation, [this](World& w) {
    float dt = w.time().deltaTime();
    // Events may enable or disable animators: a copy, advancing those still live when their
    // turn comes, in one pass (an animator left this frame is freed only at its end).
    auto live = live_;
    for (Animator* a : live)
      if (a->listed_) a->Advance(dt);
  });
}

void Animator::OnEnable() {
  // A fresh life after the pool; the first one keeps what was set while it was built.
  if (std::exchange(enabledBefore_, true)) Reset();
  Animators::Of(world()).live_.push_back(this);
  listed_ = true;
}

void Animator::OnDisable() {
  auto& l = Animators::Of(world()).live_;
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  listed_ = false;
}

void Animator::Reset() {
  ints_.clear();
  bools_.clear();
  // Makes the next Bind rebuild the layers from their default states, even for the same
  // controller.
  bound_ = nullptr;
}

// The layers follow the controller in place, whenever it was set.
void Animator::Bind() const {
  // Compares addresses only, so the const queries can call this cheaply before they read layers_.
  if (bound_ == controller.get()) return;
  bound_ = controller.get();
  ++plays_;
  layers_.clear();
  if (!controller) return;
  for (auto& layer : controller->layers) layers_.push_back({layer.defaultState, 0, false});
}

void Animator::SetInteger(std::string_view name, int value) {
  auto it = ints_.find(name);
  if (it == ints_.end()) {
    ints_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end()) {
    bools_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

// A value that was set wins over the controller's default; a name known to neither reads as 0.
int Animator::GetInteger(std::string_view name) const {
  if (auto it = ints_.find(name); it != ints_.end()) return it->second;
  if (!controller) return 0;
  auto it = controller->intDefaults.find(name);
  return it == controller->intDefaults.end() ? 0 : it->second;
}

bool Animator::GetBool(std::string_view name) const {
  if (auto it = bools_.find(name); it != bools_.end()) return it->second;
  if (!controller) return false;
  auto it = controller->boolDefaults.find(name);
  return it != controller->boolDefaults.end() && it->second;
}

void Animator::Play(std::string_view state, int layer) {
  Bind();
  if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  auto& states = controller->layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) {
      // Clearing entered leaves the time-0 events to the next Advance, where a transition is
      // checked first and may still replace this state. An unknown name changes nothing.
      layers_[static_cast<std::size_t>(layer)] = {static_cast<int>(i), 0, false};
      ++plays_;
      return;
    }
  }
}

std::string_view Animator::currentState(int layer) const {
  Bind();
  if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  auto& l = layers_[static_cast<std::size_t>(layer)];
  return controller->layers[static_cast<std::size_t>(layer)]
      .states[static_cast<std::size_t>(l.state)]
      .name;
}

float Animator::stateTime(int layer) const {
  Bind();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[static_cast<std::size_t>(layer)].time;
}

bool Animator::Holds(const AnimCondition& c) const {
  switch (c.op) {
    case AnimCondition::IntEq:
      return GetInteger(c.param) == c.value;
    case AnimCondition::IntNotEq:
      return GetInteger(c.param) != c.value;
    case AnimCondition::BoolIs:
      // Any non-zero value stands for true.
      return GetBool(c.param) == (c.value != 0);
  }
  return false;
}

// Fires events with time in (from, to], or [from, to] when includeFrom. False when the
// object went inactive (the rest of this frame's events are dropped).
bool Animator::Fire(const AnimClip& clip, float from, float to, bool includeFrom) {
  // Events go out in list order, not sorted by time.
  for (auto& e : clip.events) {
    bool in = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
    if (!in) continue;
    std::uint64_t plays = plays_;
    gameObject().SendMessage(e.function);
    if (!gameObject().activeInHierarchy()) return false;
    if (plays_ != plays) return false;  // a handler switched states or controllers
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!controller || !isActiveAndEnabled()) return;
  Bind();
  // The references to layer and clip below point into this controller, so it must stay alive while
  // handlers run.
  auto keep = controller;  // a handler may swap it; this frame finishes with the old one
  for (std::size_t li = 0; li < layers_.size() && li < controller->layers.size(); ++li) {
    const AnimLayer& layer = controller->layers[li];
    LayerState& ls = layers_[li];
    // The first transition whose conditions all hold wins; an empty condition list always holds.
    for (auto& tr : layer.transitions) {
      if (tr.from != -1 && tr.from != ls.state) continue;
      // A transition into the current state is skipped unless it is an any-state one with toSelf,
      // which restarts the state on each frame its conditions hold.
      if (tr.to == ls.state && !(tr.from == -1 && tr.toSelf)) continue;
      bool all = std::all_of(tr.when.begin(), tr.when.end(), [&](auto& c) { return Holds(c); });
      if (!all) continue;
      ls = {tr.to, 0, false};
      break;
    }
    if (ls.state < 0 || ls.state >= static_cast<int>(layer.states.size())) continue;
    const AnimClip& clip = layer.states[static_cast<std::size_t>(ls.state)];
    // Comes after the transitions, so at speed 0 states still switch, but their entry events wait
    // until the speed changes.
    if (speed == 0) continue;
    if (!ls.entered) {
      ls.entered = true;
      if (!Fire(clip, 0, 0, true)) return;
    }
    float remaining = dt * speed;
    // The minimum length keeps a looping clip of length 0 from using up no time per cycle.
    float len = std::max(clip.length, 1e-4f);
    // At most 64 rounds per frame; time left after that is dropped. With length 1, time 0.75 and a
    // step of 0.5, a looping clip fires (0.75, 1], then time 0, then (0, 0.25].
    for (int guard = 0; remaining > 0 && guard < 64; ++guard) {
      float end = ls.time + remaining;
      if (!clip.loop || end < len) {
        float to = std::min(end, len);
        // On false, return without touching ls: a handler may have rebuilt layers_, leaving the
        // reference dangling.
        if (!Fire(clip, ls.time, to, false)) return;
        ls.time = to;
        break;
      }
      if (!Fire(clip, ls.time, len, false)) return;
      remaining = end - len;
      ls.time = 0;
      if (!Fire(clip, 0, 0, true)) return;  // the start of the next cycle
    }
  }
}

}  // namespace engine
