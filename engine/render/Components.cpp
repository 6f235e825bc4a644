/*
 * Maps points between screen pixels and world space, sizing the view rectangle at the point's
 * depth from the vertical field of view and the pixel aspect ratio.
 */
#include "engine/render/Components.h"

#include <cmath>

#include "engine/math/Portable.h"

namespace engine {

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  float halfH = portable::Tan(fieldOfView * 0.5f * kDeg2Rad) * screen.z;
  float halfW = halfH * (pixelSize.x / pixelSize.y);
  float nx = screen.x / pixelSize.x * 2 - 1, ny = screen.y / pixelSize.y * 2 - 1;
  return transform().TransformPoint({nx * halfW, ny * halfH, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = transform().rotation().inverse() * (world - transform().position());
  // No projection at or behind the camera plane, so check z before using x and y.
  if (v.z <= 0) return {0, 0, v.z};
  float halfH = portable::Tan(fieldOfView * 0.5f * kDeg2Rad) * v.z;
  float halfW = halfH * (pixelSize.x / pixelSize.y);
  return {(v.x / halfW + 1) * 0.5f * pixelSize.x, (v.y / halfH + 1) * 0.5f * pixelSize.y, v.z};
}

}  // namespace engine
