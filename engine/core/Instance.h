#pragma once
// The three ways a controller claims its class's static instance reference. The reference
// is weak, so a destroyed holder (or one from a torn-down world) reads as absent.

#include "engine/core/World.h"

namespace engine {

template <class T>
struct Instance {
  static inline Ref<T> ref;

  static T* get() { return ref.get(); }

  // First wins: a live holder that is not self makes self destroy its whole object.
  static bool ClaimFirst(T& self) {
    T* holder = ref.get();
    if (holder && holder != &self) {
      self.gameObject().world().Destroy(self.gameObject());
      return false;
    }
    ref = RefTo(self);
    return true;
  }

  // First wins, and the winner survives scene reloads.
  static bool ClaimFirstPersistent(T& self) {
    if (!ClaimFirst(self)) return false;
    self.gameObject().world().DontDestroyOnLoad(self.gameObject());
    return true;
  }

  // Last wins: always take the reference.
  static void ClaimLast(T& self) { ref = RefTo(self); }

  // Releases the reference if self holds it.
  static void Release(T& self) {
    if (ref.raw() == &self) ref.reset();
  }
};

}  // namespace engine
