#pragma once
// What the effects remember of each object they follow, from step to step: entries in slots
// that are reused, found through an index sorted by object, so following a crowd allocates
// nothing once the slots have grown. Each step is matched against the objects live now.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace grimward::fx {

template <class E, class V>
class TrackedSet {
 public:
  using Key = const engine::GameObject*;
  using Item = std::pair<Key, V>;

  // items: this step's objects with what was read of them (sorted here, in place).
  // seen(E&, fresh, const V&) for each, fresh when it was not followed before (its entry is
  // new); gone(E&) for each one followed before and missing now, before its entry is freed.
  template <class Seen, class Gone>
  void Match(std::vector<Item>& items, Seen&& seen, Gone&& gone) {
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.first < b.first; });
    next_.clear();
    std::size_t i = 0;
    for (std::size_t n = 0; n < items.size(); ++n) {
      const Key k = items[n].first;
      if (n > 0 && items[n - 1].first == k) continue;
      while (i < index_.size() && index_[i].first < k) Drop(index_[i++].second, gone);
      const bool fresh = i == index_.size() || index_[i].first != k;
      const int slot = fresh ? Take() : index_[i++].second;
      next_.emplace_back(k, slot);
      seen(slots_[static_cast<std::size_t>(slot)], fresh, items[n].second);
    }
    while (i < index_.size()) Drop(index_[i++].second, gone);
    index_.swap(next_);
  }

  const E* Find(Key k) const {
    auto it = std::lower_bound(index_.begin(), index_.end(), k,
                               [](const std::pair<Key, int>& a, Key b) { return a.first < b; });
    return it != index_.end() && it->first == k ? &slots_[static_cast<std::size_t>(it->second)]
                                                : nullptr;
  }
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& [k, slot] : index_) f(slots_[static_cast<std::size_t>(slot)]);
  }
  int size() const { return static_cast<int>(index_.size()); }

 private:
  int Take() {
    if (free_.empty()) {
      slots_.emplace_back();
      return static_cast<int>(slots_.size()) - 1;
    }
    const int slot = free_.back();
    free_.pop_back();
    slots_[static_cast<std::size_t>(slot)] = E{};
    return slot;
  }
  template <class Gone>
  void Drop(int slot, Gone& gone) {
    gone(slots_[static_cast<std::size_t>(slot)]);
    free_.push_back(slot);
  }

  std::vector<E> slots_;
  std::vector<int> free_;
  std::vector<std::pair<Key, int>> index_, next_;
};

}  // namespace grimward::fx
