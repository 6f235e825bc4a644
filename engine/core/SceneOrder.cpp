/*
 * Builds an object's sort key by climbing from its transform to the root, so sibling indices are
 * gathered deepest first and reversed to compare from the root down.
 */
#include "engine/core/SceneOrder.h"

namespace engine {

std::vector<int> ScenePlace(const GameObject& go, const std::vector<GameObject*>& roots) {
  std::vector<int> place;
  const Transform* t = &go.transform();
  for (; t->parent(); t = t->parent()) {
    const Transform& up = *t->parent();
    int i = 0;
    while (i < up.childCount() && &up.GetChild(i) != t) ++i;
    place.push_back(i);
  }
  auto root = std::find(roots.begin(), roots.end(), &t->gameObject());
  // A root absent from the list gets roots.size(), placing it after every listed one.
  place.push_back(static_cast<int>(root - roots.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

}  // namespace engine
