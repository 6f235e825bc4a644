#pragma once
// A list of listeners run in the order they were added. Invoke works on a copy, so a
// listener may add or remove listeners (the change counts from the next Invoke).

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... A>
class Signal {
 public:
  using Fn = std::function<void(A...)>;
  int Add(Fn f) {
    listeners_.emplace_back(next_, std::move(f));
    return next_++;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAll() { listeners_.clear(); }
  int count() const { return static_cast<int>(listeners_.size()); }
  void Invoke(A... args) const {
    auto copy = listeners_;
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Fn>> listeners_;
  int next_ = 1;
};

}  // namespace engine
