/*
 * Switches the camera between a fixed idle view and a play view that follows the target.
 * SetCamIdle applies its view at once, while SetCamPlay changes the field of view and leaves the
 * rest to Update, which moves the rig and eases the camera as long as isPlay is set.
 */
#include "game/camera/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Instance.h"
#include "engine/core/World.h"

CameraControl* CameraControl::Instance() { return engine::Instance<CameraControl>::get(); }

void CameraControl::Awake() { engine::Instance<CameraControl>::ClaimLast(*this); }
void CameraControl::OnDestroy() { engine::Instance<CameraControl>::Release(*this); }

void CameraControl::Start() {
  GetPositionCheck();
  // Must be read before SetCamIdle, which moves the target to DefaultPosTarget.
  if (auto* target = Target.get()) DefaultPosTarget = target->transform().position();
  SetCamIdle();
}

void CameraControl::GetPositionCheck() {
  auto* cam = Cam.get();
  if (!cam) return;
  engine::Vec3 p = cam->ScreenToWorldPoint({0, 0, 0});
  MaxX = std::fabs(p.x) - delta;
  MinX = p.x + delta;
  MaxZ = std::fabs(p.y) - delta;
  MinZ = p.y + delta;
}

void CameraControl::SetCamIdle() {
  isPlay = false;
  if (auto* target = Target.get()) target->transform().set_position(DefaultPosTarget);
  if (auto* cam = Cam.get()) {
    cam->fieldOfView = kFovIdle;
    cam->transform().set_localPosition(IdlePos);
    cam->transform().set_localEulerAngles(IdletRotate);
  }
}

void CameraControl::SetCamPlay() {
  isPlay = true;
  if (auto* cam = Cam.get()) cam->fieldOfView = kFovPlay;
}

void CameraControl::Update() {
  MovetoTarget();
  CHeckStatusCam();
}

void CameraControl::MovetoTarget() {
  auto* target = Target.get();
  if (!isPlay || !target) return;
  float step = kFollowSpeed * world().time().deltaTime();
  transform().set_position(
      engine::MoveTowards(transform().position(), target->transform().position(), step));
}

void CameraControl::CHeckStatusCam() {
  auto* cam = Cam.get();
  if (!isPlay || !cam) return;
  // At 0.02 s per frame t is 0.06 of the remaining way. The clamp keeps a frame longer than a
  // third of a second from overshooting.
  float t = std::min(std::max(kEaseRate * world().time().deltaTime(), 0.0f), 1.0f);
  engine::Transform& ct = cam->transform();
  // Height alone decides whether the position still eases, as pitch alone does for the angles
  // below.
  if (std::fabs(ct.localPosition().y - PlayPos.y) > kEaseTolerance)
    ct.set_localPosition(engine::Lerp(ct.localPosition(), PlayPos, t));
  engine::Vec3 angles = ct.localEulerAngles();
  if (std::fabs(angles.x - PlaytRotate.x) > kEaseTolerance)
    ct.set_localEulerAngles(engine::Lerp(angles, PlaytRotate, t));
}
