#pragma once
// Looking up the named children the store's screens are built from.

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace storeui {

inline engine::GameObject* ChildObject(engine::GameObject& root, const char* path) {
  auto* t = root.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

template <class T>
T* Child(engine::GameObject& root, const char* path) {
  auto* go = ChildObject(root, path);
  return go ? go->GetComponent<T>() : nullptr;
}

template <class T>
engine::Ref<T> RefOf(T* p) {
  return p ? engine::RefTo(*p) : engine::Ref<T>{};
}

// Replaces the button's listeners with f; false when there is no such button.
inline bool OnClick(engine::GameObject& root, const char* path, std::function<void()> f) {
  auto* b = Child<engine::Button>(root, path);
  if (!b) return false;
  b->onClick.RemoveAll();
  b->onClick.Add(std::move(f));
  return true;
}

}  // namespace storeui
