#pragma once
// A callback value that may hold several handlers, called in the order they were added.
// A handler is known by its owner and method, so the owner can remove it again; removing
// one that is not there does nothing. With a result type, Invoke yields the last handler's
// result (a default value when there is none).

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  using Fn = std::function<R(A...)>;

  Delegate() = default;
  Delegate(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): no handler
  // A single anonymous handler.
  // Implicit, so a lambda can be passed where a callback is wanted.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, A...>)
      Delegate(F f) {  // NOLINT(google-explicit-constructor)
    Fn fn(std::move(f));
    if (fn) Add(nullptr, "", std::move(fn));
  }

  // tag tells two handlers of one owner apart.
  void Add(const void* owner, std::string tag, Fn f) {
    handlers_.push_back({owner, std::move(tag), std::move(f)});
  }
  template <class C>
  void Add(C* owner, R (C::*method)(A...)) {
    Add(owner, Tag(method), [owner, method](A... a) { return (owner->*method)(a...); });
  }
  void Remove(const void* owner, const std::string& tag) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->owner == owner && it->tag == tag) {
        handlers_.erase(it);
        return;
      }
    }
  }
  template <class C>
  void Remove(C* owner, R (C::*method)(A...)) {
    Remove(owner, Tag(method));
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  explicit operator bool() const { return !handlers_.empty(); }
  int count() const { return static_cast<int>(handlers_.size()); }

  // Works on a copy, so a handler may add or remove handlers.
  R Invoke(A... a) const {
    auto copy = handlers_;
    if constexpr (std::is_void_v<R>) {
      for (auto& h : copy) h.fn(a...);
    } else {
      R result{};
      for (auto& h : copy) result = h.fn(a...);
      return result;
    }
  }
  R operator()(A... a) const { return Invoke(a...); }

 private:
  struct Handler {
    const void* owner;
    std::string tag;
    Fn fn;
  };
  template <class M>
  static std::string Tag(M method) {
    std::array<char, sizeof(M)> raw{};
    std::memcpy(raw.data(), &method, sizeof(M));
    return std::string("m:") + std::string(raw.data(), raw.size());
  }
  std::vector<Handler> handlers_;
};
