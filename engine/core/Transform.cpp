/*
 * Keeps each transform's local values as the source and works out its world placement from them on
 * demand. Changed marks a transform and its subtree dirty, and Resolve later recomputes from the
 * nearest clean ancestor down. World-space setters convert into the parent's space and store local
 * values. Re-parenting and sibling moves edit either the parent's children_ or, for objects
 * without a parent, the world's roots_.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

void Transform::Changed() {
  // Counted before the early return, so repeated moves still show in this transform's version
  // while it is dirty.
  ++version_;
  if (dirty_) return;  // its subtree is dirty already, and its watchers were told
  dirty_ = true;
  for (TransformWatcher* w : watchers_) w->OnTransformChanged();
  for (Transform* c : children_) c->Changed();
}

void Transform::Resolve() const {
  if (!dirty_) return;
  if (parent_) {
    // Ancestors are resolved first, so a clean transform never sits below a dirty one and Changed
    // can stop early.
    parent_->Resolve();
    worldScale_ = Scale(parent_->worldScale_, localScale_);
    // Scale, then rotate, then move: local (1, 0, 0) under an unrotated parent at (10, 0, 0) with
    // scale 2 lands at (12, 0, 0).
    worldPosition_ = parent_->worldPosition_ +
                     parent_->worldRotation_ * Scale(parent_->worldScale_, localPosition_);
    worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
  } else {
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

Vec3 Transform::lossyScale() const {
  Resolve();
  return worldScale_;
}

Vec3 Transform::position() const {
  Resolve();
  return worldPosition_;
}

void Transform::set_position(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

Quat Transform::rotation() const {
  Resolve();
  return worldRotation_;
}

void Transform::set_rotation(Quat q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  Changed();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse order: move, rotation, scale. An axis with zero scale yields
  // 0 instead of a division by zero.
  Vec3 d = rotation().inverse() * (world - position());
  Vec3 s = lossyScale();
  auto safe = [](float v, float by) { return by == 0.0f ? 0.0f : v / by; };
  return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Transform::Translate(Vec3 d, Space s) {
  // Self turns d by the rotation but does not scale it, so the distance stays in world units.
  set_position(position() + (s == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(Vec3 eulerDegrees, Space s) {
  Quat q = Quat::Euler(eulerDegrees);
  if (s == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    localRotation_ = (localRotation_ * q).normalized();
    Changed();
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::LookAlong(Vec3 dir) {
  if (dir.magnitude() <= kNormalizeEpsilon) return;
  set_rotation(Quat::LookRotation(dir));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || go_->destroyed_) return;
  if (p && p->IsChildOf(*this)) return;  // would make a cycle
  // Read before the links change, while they still resolve through the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  World& w = *go_->world_;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    w.roots_.erase(std::remove(w.roots_.begin(), w.roots_.end(), go_), w.roots_.end());
  }
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
  } else {
    w.roots_.push_back(go_);
  }
  if (worldPositionStays) {
    // These convert through parent_, so it must already be the new one.
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = p ? p->lossyScale() : Vec3::one();
    // World scale 4 under a parent of scale 2 becomes local 2. A zero parent axis keeps the world
    // value as the local one.
    auto safe = [](float v, float by) { return by == 0.0f ? v : v / by; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  // Needed even after the setters: localScale_ was written directly, and without
  // worldPositionStays no setter ran.
  Changed();
  // Comes last, once links and local values are final, because the new ancestors may change
  // whether the object is active.
  if (!go_->pendingInit_) w.Refresh(*go_);
}

int Transform::GetSiblingIndex() const {
  const World& w = *go_->world_;
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  auto it = std::find(w.roots_.begin(), w.roots_.end(), go_);
  return static_cast<int>(it - w.roots_.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [&](auto& list, auto* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    // Clamped after the removal, so index counts places among the others: with four siblings, the
    // largest int becomes 3, the end.
    auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else {
    move(go_->world_->roots_, go_);
  }
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Extra slashes are ignored, so "/a//b" is the same as "a/b".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // The first child with the name wins and there is no backtracking to a later namesake.
    for (auto* c : cur->children_) {
      if (c->go_->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  // An empty path, or one of slashes alone, finds nothing rather than this transform.
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
  // Copied because each SetParent removes the child from children_.
  auto kids = children_;
  for (auto* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
