#pragma once
// Tweens on the game clock, advanced once per frame in the tween phase. A tween keeps running
// while its target is inactive (a prize is still paid when its panel closed mid-turn); it
// ends without its completion when killed or when the target is destroyed. Rotation tweens
// move Euler angles numerically, so a turn by 720 degrees really turns twice.

#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class Ease { Linear, OutQuad, InBack, OutBack };

// Eased progress of t in [0, 1]; back easing overshoots by 1.70158.
float Evaluate(Ease ease, float t);

class Tweens {
 public:
  explicit Tweens(World& world);
  static Tweens& Of(World& world) { return world.Module<Tweens>(); }

  // Turns the local rotation by deltaEuler degrees over duration seconds.
  int LocalRotateBy(Transform& t, Vec3 deltaEuler, float duration, Ease ease,
                    std::function<void()> done = {});
  // Scales one local axis (0 x, 1 y, 2 z) to a value, after a delay.
  int ScaleAxis(Transform& t, int axis, float to, float duration, float delay, Ease ease,
                std::function<void()> done = {});
  // Ends every tween of the target without running completions; returns how many.
  int Kill(Transform& t);
  bool IsTweening(const Transform& t) const;
  int activeCount() const { return static_cast<int>(tweens_.size()); }

 private:
  struct Tween {
    int id;
    Ref<GameObject> target;
    Transform* transform;
    enum Kind { Rotate, Scale } kind;
    Vec3 from{}, delta{};
    int axis = 0;
    float to = 0;
    float duration = 0, delay = 0, elapsed = 0;
    bool begun = false;
    Ease ease = Ease::Linear;
    std::function<void()> done;
    bool dead = false;
  };
  int Add(Tween t);
  void Step(float dt);

  std::vector<Tween> tweens_;
  int nextId_ = 1;
};

}  // namespace engine
