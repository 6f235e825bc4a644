#pragma once
// Scene objects from the data: a template's generic parts (tag, layer, collider, body,
// self-hiding, visual), rigs as animator controllers and sound ids as clips. The units'
// own components (hero, enemy, bullet logic) are added on top by their assembly code:
//
//   engine::Prefab p = TemplatePrefab(content, "bullet_hand", std::nullopt,
//       [](engine::GameObject& root, engine::World& w, const TemplateData& t) {
//         root.AddComponent<BulletPlayer>()...;
//       });

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/data/ContentData.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace grimward {

// Names of the children a template build makes.
inline constexpr const char* kVisualChild = "Visual";  // the parts of `visual`
inline constexpr const char* kLooksChild = "Looks";    // "Look0".. under it, one active

// Fills root from the template: tag, layer, collider, body, the self-hide component
// (pool mode needs the pool the object belongs to; without one it hides as obj), the
// visual and the looks. The children get the root's layer.
void BuildFromTemplate(engine::GameObject& root, engine::World& world, const TemplateData& t,
                       std::optional<PoolType> pool = std::nullopt);

// Builds one primitive per part under a new child of parent named `name`.
engine::GameObject& BuildVisual(engine::World& world, engine::Transform& parent,
                                const Visual& visual, const std::string& name = kVisualChild);

// The object that holds part i's mesh in a visual BuildVisual made (null if there is none).
// Parts with a pivot hang from a joint of their name; parts with a parent sit under its joint.
engine::GameObject* VisualPartObject(engine::Transform& visual, const Visual& parts, std::size_t i);

// Shows look `index` of an object built from a template with looks (index 0 when out of
// range, as a bad look id shows the first look); false when it has no looks.
bool ShowLook(engine::GameObject& root, int index);

// Runs after the generic parts, to add the kind's own components.
using TemplateExtra =
    std::function<void(engine::GameObject& root, engine::World& world, const TemplateData& t)>;

// A prefab of a template held by the content set (kept alive by the prefab).
engine::Prefab TemplatePrefab(std::shared_ptr<const ContentSet> content, const std::string& id,
                              std::optional<PoolType> pool = std::nullopt,
                              TemplateExtra extra = {});

// The rig as an animator controller: layer 0 holds the states, entered from any state
// when "StatusAnim" equals their index; each overlay is one more layer that plays its clip
// while its bool parameter is true (an empty default state otherwise). Clip events call
// messages on the animated object.
std::shared_ptr<const engine::AnimController> BuildAnimController(const RigData& rig);

// The rig's states with no parameter transitions: it stays in state 0 (stopping at its end
// unless it loops) until the code plays a state by name.
std::shared_ptr<const engine::AnimController> BuildClipController(const RigData& rig);

// The clip of a sound id (its name is the id, which the front end synthesizes from).
engine::ClipRef ClipOf(const ContentSet& content, const std::string& id);

}  // namespace grimward
