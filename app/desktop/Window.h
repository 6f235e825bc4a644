#pragma once
// The desktop front end: a window, real input fed into the world's event system, the
// world stepped with the real frame time (at most 1/3 s a frame), drawn, and heard.

#include <functional>
#include <string>

#include "engine/core/World.h"

namespace grimward {

struct WindowOptions {
  int width = 1280, height = 720;
  int frames = -1;         // stop after this many frames (-1: until closed)
  std::string screenshot;  // PNG written after the last frame, for checks
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// Whether a window can be opened here (a display, or an offscreen video driver).
bool WindowAvailable();

// Opens the window and runs until closed. makeWorld builds the world with the audio backend
// it is given; the world then lives as long as the window. Returns the exit code.
int RunWindow(const WindowOptions& options,
              const std::function<int(engine::AudioBackend& audio,
                                      const std::function<void(engine::World&)>& run)>& makeWorld);

}  // namespace grimward
