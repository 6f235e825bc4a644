/*
 * Advances timed rotations and scalings of transforms and calls their completions. The public
 * starters fill a record and pass it to Add, which numbers and stores it; the system registered on
 * the tween phase then calls Step with the frame's delta time. Ending a tween only marks it dead,
 * and the sweep at the end of Step removes it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

float Evaluate(Ease ease, float t) {
  constexpr float s = 1.70158f;
  t = mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InBack:
      // Dips below zero first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. OutBack
      // mirrors this and reaches about 1.088 at the same point.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((s + 1) * u + s);
    }
  }
  return t;
}

Tweens::Tweens(World& world) {
  world.AddSystem(Phase::Tweens, [this](World& w) { Step(w.time().deltaTime()); });
}

int Tweens::Add(Tween t) {
  t.id = nextId_++;
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

int Tweens::LocalRotateBy(Transform& t, Vec3 deltaEuler, float duration, Ease ease,
                          std::function<void()> done) {
  Tween tw{};
  tw.target = t.gameObject().ref();
  tw.transform = &t;
  tw.kind = Tween::Rotate;
  tw.delta = deltaEuler;
  tw.duration = duration;
  tw.ease = ease;
  tw.done = std::move(done);
  return Add(std::move(tw));
}

int Tweens::ScaleAxis(Transform& t, int axis, float to, float duration, float delay, Ease ease,
                      std::function<void()> done) {
  Tween tw{};
  tw.target = t.gameObject().ref();
  tw.transform = &t;
  tw.kind = Tween::Scale;
  tw.axis = std::clamp(axis, 0, 2);
  tw.to = to;
  tw.duration = duration;
  tw.delay = delay;
  tw.ease = ease;
  tw.done = std::move(done);
  return Add(std::move(tw));
}

int Tweens::Kill(Transform& t) {
  int n = 0;
  for (auto& tw : tweens_) {
    if (!tw.dead && tw.transform == &t) {
      // Marked, not erased, because a completion may call Kill while Step is walking the vector by
      // index.
      tw.dead = true;
      ++n;
    }
  }
  return n;
}

bool Tweens::IsTweening(const Transform& t) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& tw) { return !tw.dead && tw.transform == &t && tw.target; });
}

namespace {
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
}  // namespace

void Tweens::Step(float dt) {
  // Completions may start new tweens: work on what existed when the step began.
  std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (tweens_[i].dead) continue;
    // Must precede any use of the raw transform pointer, which is only good while the target
    // lives.
    if (!tweens_[i].target) {
      tweens_[i].dead = true;
      continue;
    }
    Tween& tw = tweens_[i];
    tw.elapsed += dt;
    if (tw.elapsed < tw.delay) continue;
    Transform& t = *tw.transform;
    // The start value is read on the first step past the delay, so changes made during the delay
    // count.
    if (!tw.begun) {
      tw.begun = true;
      if (tw.kind == Tween::Rotate) {
        tw.from = t.localEulerAngles();
      } else {
        Vec3 s = t.localScale();
        tw.from = {Axis(s, tw.axis), 0, 0};
      }
    }
    // With delay 0.5, duration 2 and elapsed 1.5, p is 0.5. A duration of zero or less finishes at
    // once.
    float p = tw.duration <= 0 ? 1 : (tw.elapsed - tw.delay) / tw.duration;
    float e = Evaluate(tw.ease, p);
    if (tw.kind == Tween::Rotate) {
      t.set_localEulerAngles(tw.from + tw.delta * e);
    } else {
      // Read afresh so that only this axis changes and tweens on the other axes can run alongside.
      Vec3 s = t.localScale();
      Axis(s, tw.axis) = tw.from.x + (tw.to - tw.from.x) * e;
      t.set_localScale(s);
    }
    if (p >= 1) {
      tw.dead = true;
      auto done = std::move(tw.done);  // tw may move if the completion adds tweens
      if (done) done();
    }
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }),
      tweens_.end());
}

}  // namespace engine
