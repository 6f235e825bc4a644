#pragma once
// Scene objects, their transforms and components, and delayed routines.
//
// Lifecycle guarantees (see World for the frame order):
//  - Awake runs the first time the object is active in the hierarchy, then OnEnable if the
//    component is enabled and the object still active. Both run inside the call that
//    activated it (SetActive, Instantiate, AddComponent on an active object).
//  - OnEnable/OnDisable run on every change of active-in-hierarchy, whatever caused it
//    (own SetActive, an ancestor, re-parenting).
//  - Start runs once, in the next Start phase after the first OnEnable (what a Start makes
//    starts in that same phase). Update begins in the frame after the one it was created in.
//  - An OnDisable may switch its object back on; the object is then fully active again.
//  - Destroy marks the whole subtree at once (its Refs read empty), runs OnDisable and
//    OnDestroy, and frees the memory at the end of the frame.
//  - Routines belong to their component and are cancelled for good when its object leaves
//    active-in-hierarchy or is destroyed; disabling only the component does not cancel.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class World;
class GameObject;
class Transform;
class Component;
class Collider;
class Physics;

using RoutineId = std::uint64_t;

// A routine: steps run in order; waits resume no earlier than the next frame.
class Routine {
 public:
  Routine& Do(std::function<void()> f);
  // Ends the routine when f returns false.
  Routine& DoIf(std::function<bool()> f);
  Routine& Wait(float seconds);
  // The wait length is read when the wait begins.
  Routine& Wait(std::function<float()> seconds);
  Routine& WaitFrame();
  // Checked once per frame, from the next frame on.
  Routine& WaitUntil(std::function<bool()> pred);
  // Goes back to the first step (there must be a wait in the loop).
  Routine& Loop();

 private:
  friend class World;
  struct Step {
    enum Kind { Do, DoIf, Wait, WaitFn, WaitFrame, WaitUntil, Loop } kind;
    std::function<void()> action;
    std::function<bool()> pred;
    std::function<float()> seconds;
    float fixedSeconds = 0;
  };
  std::vector<Step> steps_;
};

enum class Space { Self, World };

// Told when a transform's world placement may have changed (its own move or an ancestor's),
// by the transforms it watches; caches of world-space data rebuild then.
class TransformWatcher {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

// An object's layer: reads and assigns as an int. Every change is counted, so indexes that
// sort colliders by layer can tell when they must be rebuilt.
class ObjectLayer {
 public:
  ObjectLayer(int value = 0) : value_(value) {}  // NOLINT: stands in for an int
  ObjectLayer(const ObjectLayer& o) : value_(o.value_) {}
  ObjectLayer& operator=(int value) {
    if (value != value_) {
      value_ = value;
      ++changes_;
    }
    return *this;
  }
  ObjectLayer& operator=(const ObjectLayer& o) { return *this = o.value_; }
  operator int() const { return value_; }  // NOLINT
  // Grows on every change of any object's layer.
  static std::uint64_t changes() { return changes_; }

 private:
  int value_;
  static inline std::uint64_t changes_ = 0;
};

// Layout data of UI objects.
struct RectData {
  Vec2 anchoredPosition{};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  // On a child of a screen canvas, an anchor (0..1 across the canvas's rect, 0.5 its centre)
  // makes the layout put the object at that point plus anchoredPosition, so it keeps to an edge
  // of a screen of any shape. Without one the local position stands as set.
  std::optional<Vec2> anchor{};
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : go_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *go_; }

  Vec3 position() const;
  void set_position(Vec3 p);
  Quat rotation() const;
  void set_rotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vec3 e) { set_rotation(Quat::Euler(e)); }
  Vec3 localPosition() const { return localPosition_; }
  void set_localPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
  }
  Quat localRotation() const { return localRotation_; }
  void set_localRotation(Quat q) {
    localRotation_ = q.normalized();
    Changed();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vec3 e) {
    localRotation_ = Quat::Euler(e);
    Changed();
  }
  Vec3 localScale() const { return localScale_; }
  void set_localScale(Vec3 s) {
    localScale_ = s;
    Changed();
  }
  // World scale, ignoring shear from rotated non-uniform parents.
  Vec3 lossyScale() const;
  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

  void Translate(Vec3 d, Space s = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space s = Space::Self);
  // Faces along dir; leaves the rotation alone when |dir| <= 0.00001.
  void LookAlong(Vec3 dir);
  void LookAt(Vec3 worldPoint) { LookAlong(worldPoint - position()); }

  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world placement when worldPositionStays; otherwise keeps the local values.
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int i) const { return *children_.at(static_cast<std::size_t>(i)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Past the end: the move clamps it to the last place among the siblings.
  void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A path of child names separated by '/', relative to this transform; sees inactive children.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  void DetachChildren();

  // Present on UI objects.
  std::optional<RectData> rect;

  // Grows whenever the world placement may have changed (its own or an ancestor's move),
  // so caches of world-space data can tell when to rebuild.
  std::uint64_t version() const { return version_; }
  void Watch(TransformWatcher& w) { watchers_.push_back(&w); }
  void Unwatch(TransformWatcher& w) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), &w), watchers_.end());
  }

 private:
  friend class World;
  friend class GameObject;  // its child searches walk the children
  GameObject* go_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  // World placement, worked out on first read after a change of this or an ancestor.
  // Invariant: a dirty transform has only dirty descendants.
  void Changed();
  void Resolve() const;
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable bool dirty_ = true;
  std::uint64_t version_ = 0;
  std::vector<TransformWatcher*> watchers_;
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool isActiveAndEnabled() const;
  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  World& world() const;
  template <class T>
  T* GetComponent() const;

 protected:
  friend class World;
  friend class GameObject;
  friend class Physics;
  // Lifecycle hooks, all optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that keeps this one is skipped by the update phase from then on.
  virtual void Update() { noUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Animation events and SendMessage; true if handled.
  virtual bool OnMessage(std::string_view) { return false; }
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

 public:
  // Delayed routines. Steps before the first wait run inside the call. Nothing is started
  // (and 0 returned) when the object is not active in the hierarchy.
  RoutineId Invoke(float seconds, std::function<void()> step);
  RoutineId NextFrame(std::function<void()> step);
  RoutineId StartRoutine(Routine r);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRunning(RoutineId id) const;

 private:
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // has had OnEnable without a matching OnDisable
  bool startQueued_ = false;
  bool noUpdate_ = false;                         // has no Update of its own
  std::uint32_t updateSlot_ = ~std::uint32_t{0};  // its place in the world's update list
  int routineCount_ = 0;
  int createdFrame_ = -1;  // frame count when Awake ran
};

class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  ObjectLayer layer;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool destroyed() const { return destroyed_; }
  bool CompareTag(std::string_view t) const { return tag == t; }
  Handle handle() const { return handle_; }
  Ref<GameObject> ref() { return Ref<GameObject>(handle_, this); }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_.children_)
      if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  // Delivers a named message to every component of this object; true if one handled it.
  bool SendMessage(std::string_view message);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (auto* child : transform_.children_)
      child->gameObject().template CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);

  World* world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Handle handle_{};
  // Its place in the world's creation order. The slot is storage and is reused, so its order
  // depends on what was freed before (objects only some builds make); this one does not.
  std::uint64_t creation_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // the state last delivered to components
  bool destroyed_ = false;
  bool survivor_ = false;     // kept across scene loads (roots only)
  bool pendingInit_ = false;  // built while lifecycle callbacks were held back
};

template <class T>
T* Component::GetComponent() const {
  return go_->GetComponent<T>();
}

// A handle to a live object or component.
inline Ref<GameObject> RefTo(GameObject& go) { return go.ref(); }
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> RefTo(T& c) {
  return Ref<T>(c.gameObject().handle(), &c);
}

}  // namespace engine
