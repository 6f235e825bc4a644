#include "game/camera/Cmh.h"

#if GRIMWARD_DEV_TOOLS

#include <filesystem>
#include <system_error>

#include "engine/core/World.h"
#include "engine/services/Log.h"

std::string Cmh::ShotName(const std::string& folder, int frameCount) {
  return fmt::format("{0}/{1:04d} shot.png", folder, frameCount);
}

// The folder is made with the first shot rather than before the first frame: the recorder
// sits on every developer build's camera, and a run that never snaps leaves no folder behind.
void Cmh::Start() {}

bool Cmh::MakeFolder() {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) engine::Log().Warning("screenshot folder {}: {}", folder, ec.message());
  return !ec;
}

void Cmh::Update() {
  if (!snap) return;
  timecheck += world().time().deltaTime();
  if (timecheck < kInterval) return;
  timecheck = 0;
  if (capture && MakeFolder()) capture(ShotName(folder, world().time().frameCount()));
}

#endif
