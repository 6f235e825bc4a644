#pragma once
// Base of the store's single-instance scene components: the first one created claims the
// instance and survives scene reloads; a later one destroys its own object.

#include "engine/core/Instance.h"
#include "engine/core/Object.h"

template <class T>
class StoreInstanceBase : public engine::Component {
 public:
  static T* Instance() { return engine::Instance<T>::get(); }

 protected:
  // Runs in the winner only, right after the claim.
  virtual void OnInstanceAwake() {}
  virtual void OnInstanceDestroy() {}

  void Awake() final {
    if (engine::Instance<T>::ClaimFirstPersistent(static_cast<T&>(*this))) OnInstanceAwake();
  }
  void OnDestroy() final {
    if (engine::Instance<T>::get() == this) {
      OnInstanceDestroy();
      engine::Instance<T>::Release(static_cast<T&>(*this));
    }
  }
};
