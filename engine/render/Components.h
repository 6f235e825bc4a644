#pragma once
// What the front end draws: state only, so the headless world keeps it and tests read it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

struct Material {
  std::string name;
  Color color;
  std::map<std::string, int> ints;  // e.g. stencil settings of UI masks
};
using MaterialRef = std::shared_ptr<Material>;

// A procedural mesh by name ("capsule", "sphere", "box", "cylinder", "cone", "plane").
class MeshRenderer : public Component {
 public:
  std::string mesh = "box";
  MaterialRef material;
  bool visible = true;
};

// Plays while its object is active.
class ParticleSystem : public Component {
 public:
  Color startColor;
  float startSize = 1;
  int maxParticles = 50;
};

class LineRenderer : public Component {
 public:
  bool useWorldSpace = true;
  std::vector<Vec3> positions;
  float width = 0.1f;
  Color color;
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f, farClip = 1000;
  Vec2 pixelSize{1920, 1080};
  int depth = 0;
  // Layers the camera sees, a bit per layer.
  LayerMask cullingMask = ~LayerMask{0};
  // Empty: the camera draws to the screen. Else the name of the render texture it draws
  // into, which images show by that name (Image::texture).
  std::string targetTexture;
  // A screen point (pixels, z = distance in front of the camera) in world space.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The world point on the screen (pixels; z = distance in front of the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The world's live cameras (active and enabled), in the order they went live: kept by the
// cameras themselves, so a frame finds its few cameras without walking the whole scene.
class LiveCameras {
 public:
  explicit LiveCameras(World&) {}
  static LiveCameras& Of(World& world);
  const std::vector<Camera*>& cameras() const { return cameras_; }

 private:
  friend class Camera;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
