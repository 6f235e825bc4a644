#pragma once
// Developer screenshot recorder: while `snap` is on, one picture every half second into
// `folder`. Built into developer builds only (GRIMWARD_DEV_TOOLS): it writes files without
// bound, so players never get it.

#if GRIMWARD_DEV_TOOLS

#include <functional>
#include <string>

#include "engine/core/Object.h"

class Cmh : public engine::Component {
 public:
  std::string folder = "ScreenshotFolder";
  int frameRate = 1;
  bool snap = false;
  float timecheck = 0;

  static constexpr float kInterval = 0.5f;

  // Saves a picture of the current frame to a path; the front end that draws sets it.
  static inline std::function<void(const std::string& path)> capture;

  // "{folder}/{frame count, at least four digits} shot.png".
  static std::string ShotName(const std::string& folder, int frameCount);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool MakeFolder();
};

#endif
