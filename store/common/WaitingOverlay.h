#pragma once
// The waiting overlay the server clients show while a request is out. The overlay component
// registers itself here; with none registered, showing and hiding do nothing.

#include <string>

#include "engine/core/Object.h"

class WaitingOverlay {
 public:
  virtual ~WaitingOverlay() = default;
  virtual void Show(engine::GameObject& parentEx, const std::string& desc) = 0;
  virtual void Show(const std::string& name, engine::GameObject* parent,
                    const std::string& desc) = 0;
  virtual void Hide(const std::string& name) = 0;

  static inline WaitingOverlay* current = nullptr;

  // The rules shared by both clients: an explicit parent first, else a name, else nothing.
  template <class Req>
  static void ShowFor(const Req& r) {
    if (!current) return;
    if (auto* ex = r.waitParentEx.get()) {
      current->Show(*ex, r.waitDesc);
    } else if (!r.waitName.empty()) {
      current->Show(r.waitName, r.waitParent.get(), r.waitDesc);
    }
  }
  template <class Req>
  static void HideFor(const Req& r) {
    if (!current) return;
    if (auto* ex = r.waitParentEx.get()) {
      current->Hide(ex->name);
    } else if (!r.waitName.empty()) {
      current->Hide(r.waitName);
    }
  }
};
