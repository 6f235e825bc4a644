#pragma once
// Null-safe setters for scene references that the scene may leave unset.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace ui {

inline void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (auto* l = label.get()) l->text = std::move(text);
}

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}

template <class C>
void SetActive(const engine::Ref<C>& component, bool on) {
  if (auto* c = component.get()) c->gameObject().SetActive(on);
}

}  // namespace ui
