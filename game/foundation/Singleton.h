#pragma once
// The two generic single-instance bases.

#include <memory>

#include "engine/core/Instance.h"
#include "engine/core/Object.h"

// A process-wide plain object, made with T's default constructor on first use.
template <class T>
class CSingleton {
 public:
  static T& Instance() {
    if (!_instance) _instance = std::make_unique<T>();
    return *_instance;
  }

 protected:
  static inline std::unique_ptr<T> _instance;
};

// A scene component of which the first one created wins and survives scene reloads; a
// later one (brought by a reloaded scene) removes its whole object.
template <class T>
class InstanceMonoBase : public engine::Component {
 public:
  static T* Instance() { return engine::Instance<T>::get(); }

 protected:
  // Runs once, in the surviving instance, right after it claimed the reference.
  virtual void _Awake() {}

  void Awake() override {
    if (engine::Instance<T>::ClaimFirstPersistent(static_cast<T&>(*this))) _Awake();
  }
  void OnDestroy() override { engine::Instance<T>::Release(static_cast<T&>(*this)); }
};
