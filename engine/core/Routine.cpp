/*
 * Builds routines as lists of steps and runs them for the components that own them. StartRoutine
 * hands the list to the world, where Advance runs steps until one waits; RunRoutines later picks
 * the routines whose wait is over and advances them again. Stopping a routine only marks it done,
 * and RunRoutines erases the marked ones at its end. Each place that sets done also lowers the
 * owner's routineCount_, so the count equals its unfinished routines.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace engine {

// Routine steps, a component's routine calls, and the world running them.

// ---------------------------------------------------------------- Routine

Routine& Routine::Do(std::function<void()> f) {
  steps_.push_back({Step::Do, std::move(f), {}, {}, 0});
  return *this;
}
Routine& Routine::DoIf(std::function<bool()> f) {
  steps_.push_back({Step::DoIf, {}, std::move(f), {}, 0});
  return *this;
}
Routine& Routine::Wait(float seconds) {
  steps_.push_back({Step::Wait, {}, {}, {}, seconds});
  return *this;
}
Routine& Routine::Wait(std::function<float()> seconds) {
  steps_.push_back({Step::WaitFn, {}, {}, std::move(seconds), 0});
  return *this;
}
Routine& Routine::WaitFrame() {
  steps_.push_back({Step::WaitFrame, {}, {}, {}, 0});
  return *this;
}
Routine& Routine::WaitUntil(std::function<bool()> pred) {
  steps_.push_back({Step::WaitUntil, {}, std::move(pred), {}, 0});
  return *this;
}
Routine& Routine::Loop() {
  steps_.push_back({Step::Loop, {}, {}, {}, 0});
  return *this;
}

// ---------------------------------------------------------------- Component

RoutineId Component::Invoke(float seconds, std::function<void()> step) {
  // The leading wait keeps step from running inside this call, even with 0 seconds.
  return StartRoutine(Routine().Wait(seconds).Do(std::move(step)));
}

RoutineId Component::NextFrame(std::function<void()> step) {
  return StartRoutine(Routine().WaitFrame().Do(std::move(step)));
}

RoutineId Component::StartRoutine(Routine r) {
  return go_->world_->AddRoutine(*this, std::move(r));
}
void Component::StopRoutine(RoutineId id) { go_->world_->CancelRoutine(id); }
bool Component::IsRunning(RoutineId id) const { return go_->world_->RoutineRunning(id); }

void Component::StopAllRoutines() {
  if (routineCount_ == 0) return;
  for (auto& r : go_->world_->routines_) {
    if (!r->done && r->owner == this) {
      r->done = true;
      --routineCount_;
    }
  }
}

// ---------------------------------------------------------------- World

RoutineId World::AddRoutine(Component& owner, Routine r) {
  if (owner.go_->destroyed_ || !owner.go_->activeInHierarchy_) {
    Log().Warning("routine not started: \"{}\" is not active", owner.go_->name);
    return 0;
  }
  auto ar = std::make_unique<ActiveRoutine>();
  ar->id = nextRoutineId_++;
  ar->owner = &owner;
  ar->ownerHandle = owner.go_->handle_;
  ar->routine = std::move(r);
  ar->order = nextRoutineOrder_++;
  ++owner.routineCount_;
  // The entry is on the heap, so this pointer holds even if a step starts further routines and
  // routines_ grows.
  ActiveRoutine* raw = ar.get();
  routines_.push_back(std::move(ar));
  RoutineId id = raw->id;
  Advance(*raw);
  return id;
}

bool World::Advance(ActiveRoutine& r) {
  // A step may already have stopped its own routine; testing done keeps the owner's count from
  // being lowered twice.
  auto finish = [&] {
    if (!r.done) {
      r.done = true;
      --r.owner->routineCount_;
    }
    return false;
  };
  int loops = 0;
  auto& steps = r.routine.steps_;
  while (r.pc < steps.size()) {
    if (r.done) return false;
    // Checked before every step, since the previous one may have deactivated or destroyed the
    // owner.
    if (!IsAlive(r.ownerHandle) || !r.owner->go_->activeInHierarchy_) return finish();
    // pc moves on before the step runs, so a wait resumes at the step after it, and RunRoutines
    // finds a pending WaitUntil at pc - 1.
    auto& s = steps[r.pc++];
    switch (s.kind) {
      case Routine::Step::Do:
        if (s.action) s.action();
        break;
      case Routine::Step::DoIf:
        if (!s.pred || !s.pred()) return finish();
        break;
      case Routine::Step::Wait:
      case Routine::Step::WaitFn:
        // At time 2.0 in frame 120, Wait(0.5) sets due to 2.5. waitFrame holds the routine back
        // until a later frame even when the wait is zero or negative.
        r.due = time_.time_ + (s.kind == Routine::Step::Wait ? s.fixedSeconds : s.seconds());
        r.waitFrame = time_.frameCount_;
        r.waitingUntil = false;
        return true;
      case Routine::Step::WaitFrame:
        r.due = time_.time_;
        r.waitFrame = time_.frameCount_;
        r.waitingUntil = false;
        return true;
      case Routine::Step::WaitUntil:
        r.waitFrame = time_.frameCount_;
        r.waitingUntil = true;
        return true;
      case Routine::Step::Loop:
        // loops counts within one Advance call. Going back once is normal after a resumed wait; a
        // second time means a whole pass ran without waiting and would never return.
        if (++loops > 1) {
          Log().Error("routine of \"{}\" loops without waiting; stopped", r.owner->go_->name);
          return finish();
        }
        r.pc = 0;
        break;
    }
  }
  return finish();
}

void World::RunRoutines() {
  // Collected before anything runs, because steps may add to routines_ and upset an iteration over
  // it.
  std::vector<ActiveRoutine*> due;
  for (auto& r : routines_) {
    if (r->done || r->waitFrame >= time_.frameCount_) continue;
    if (r->waitingUntil || r->due <= time_.time_) due.push_back(r.get());
  }
  // Waits that ended within the same frame resume in due order: 1.2 before 1.4, even if started
  // later. WaitUntil sorts as 0, and ties go to the lower order number.
  std::stable_sort(due.begin(), due.end(), [](ActiveRoutine* a, ActiveRoutine* b) {
    double da = a->waitingUntil ? 0 : a->due, db = b->waitingUntil ? 0 : b->due;
    return da != db ? da < db : a->order < b->order;
  });
  for (ActiveRoutine* r : due) {
    // A routine run earlier in this pass may have cancelled this one.
    if (r->done) continue;
    if (r->waitingUntil) {
      auto& pred = r->routine.steps_[r->pc - 1].pred;
      if (!IsAlive(r->ownerHandle) || !r->owner->go_->activeInHierarchy_) {
        r->done = true;
        --r->owner->routineCount_;
        continue;
      }
      // A false result leaves the wait untouched, so it is asked again next frame. An empty
      // predicate counts as true.
      if (pred && !pred()) continue;
      r->waitingUntil = false;
    }
    Advance(*r);
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
      routines_.end());
}

void World::CancelRoutines(GameObject& go) {
  bool any = false;
  // The counts spare a scan of all the world's routines when this object has none.
  for (auto& c : go.components_) any |= c->routineCount_ > 0;
  if (!any) return;
  for (auto& r : routines_) {
    if (!r->done && r->owner->go_ == &go) {
      r->done = true;
      --r->owner->routineCount_;
    }
  }
}

void World::CancelRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r->id == id && !r->done) {
      r->done = true;
      --r->owner->routineCount_;
      return;
    }
  }
}

bool World::RoutineRunning(RoutineId id) const {
  for (auto& r : routines_)
    if (r->id == id) return !r->done;
  return false;
}

}  // namespace engine
