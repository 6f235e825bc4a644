/*
 * Converts points between a camera's pixels and world space by perspective, and keeps each world's
 * list of live cameras through the enable and disable hooks.
 */
#include "engine/render/Components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Portable.h"

namespace engine {

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // Half the view's height at depth z: 60 degrees and z = 10 give about 5.77.
  float halfH = portable::Tan(fieldOfView * 0.5f * kDeg2Rad) * screen.z;
  float halfW = halfH * (pixelSize.x / pixelSize.y);
  float nx = screen.x / pixelSize.x * 2 - 1, ny = screen.y / pixelSize.y * 2 - 1;
  return transform().TransformPoint({nx * halfW, ny * halfH, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = transform().rotation().inverse() * (world - transform().position());
  // On or behind the camera plane, dividing by depth would blow up or mirror the point; x and y
  // mean nothing unless z > 0.
  if (v.z <= 0) return {0, 0, v.z};
  float halfH = portable::Tan(fieldOfView * 0.5f * kDeg2Rad) * v.z;
  float halfW = halfH * (pixelSize.x / pixelSize.y);
  return {(v.x / halfW + 1) * 0.5f * pixelSize.x, (v.y / halfH + 1) * 0.5f * pixelSize.y, v.z};
}

LiveCameras& LiveCameras::Of(World& world) { return world.Module<LiveCameras>(); }

void Camera::OnEnable() { LiveCameras::Of(world()).cameras_.push_back(this); }

void Camera::OnDisable() {
  auto& list = LiveCameras::Of(world()).cameras_;
  // Closes the gap without reordering the remaining cameras.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
