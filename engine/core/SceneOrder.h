#pragma once
// The order a walk of the scene meets objects in (roots in order, each object before its
// children), for lists that components keep of themselves instead of being searched for.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Where an object stands in that walk: its index among its siblings at every depth, from its
// root's index among the roots down.
std::vector<int> ScenePlace(const GameObject& go, const std::vector<GameObject*>& roots);

// Puts components in the order the walk meets their objects (those of one object keep theirs).
template <class T>
void SortInSceneOrder(std::vector<T*>& items, const std::vector<GameObject*>& roots) {
  std::vector<std::pair<std::vector<int>, T*>> keyed;
  keyed.reserve(items.size());
  for (T* item : items) keyed.emplace_back(ScenePlace(item->gameObject(), roots), item);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].second;
}

}  // namespace engine
