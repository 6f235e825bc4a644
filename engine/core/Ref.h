#pragma once
// Weak, generation-checked handles to scene objects and their components. A Ref reads empty
// as soon as its object is destroyed, and after the world that made it is torn down.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct Handle {
  std::uint32_t world = 0;  // serial of the world; 0 = none
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

// True while the handle's world lives and its object has not been destroyed.
bool HandleAlive(const Handle& h);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(Handle h, T* p) : h_(h), p_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : h_(o.handle()), p_(o.raw()) {}

  T* get() const { return p_ && HandleAlive(h_) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Two refs are equal when they name the same thing, alive or not.
  bool operator==(const Ref& o) const { return p_ == o.p_ && h_ == o.h_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { *this = Ref(); }

  Handle handle() const { return h_; }
  T* raw() const { return p_; }

 private:
  Handle h_{};
  T* p_ = nullptr;
};

}  // namespace engine
