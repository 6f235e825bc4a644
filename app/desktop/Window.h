#pragma once
// The desktop front end: a window, real input fed into the world's event system, the
// world stepped with the real frame time (at most 1/3 s a frame), drawn, and heard.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/Input.h"
#include "app/desktop/WorldEffects.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace grimward {

struct WindowOptions {
  int width = 1280, height = 720;
  int frames = -1;         // stop after this many frames (-1: until closed)
  std::string screenshot;  // PNG written after the last frame, for checks
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  bool gles = false;  // ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core
  // Frames to time (no vertical sync); prints the frame-time median, p95 and p99, the draw
  // calls per frame, the time to the first frame and the peak memory.
  int benchFrames = 0;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  InputSeams seams = DefaultInputSeams();
  std::vector<engine::ClipRef> clips;  // synthesized from the start, beside the window's opening
  // Records the fight's inputs here, in the headless runner's input-record format: the
  // world steps 1/60 s a frame and the UI is laid out at 1920 x 1080 (scaled to the
  // window), so `--headless --replay FILE` plays the same fight.
  std::string recordFile;
  std::uint32_t seed = 1;
  // Runs once per frame before the world steps (after input), e.g. to click Play.
  std::function<void(engine::World&, int frame)> beforeStep;
  // The window's own effects over the world (shots, sparks, warnings), made once the world is.
  std::function<std::unique_ptr<gfx::WorldEffects>(engine::World&)> makeEffects;
};

// Whether a window can be opened here (a display, or an offscreen video driver).
bool WindowAvailable();

// An SDL window with a current GL context (3.3 core, or ES 3.0).
class GlWindow {
 public:
  // Null (with the reason logged) when no window or context can be made.
  static std::unique_ptr<GlWindow> Open(int width, int height, bool gles);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  SDL_Window* sdl() const { return window_; }
  engine::Vec2 drawable() const;  // GL pixels
  engine::Vec2 size() const;      // window points
  void Swap();

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
};

// Sets the hints every window wants (touch and mouse kept apart) and starts SDL's video,
// events, game controllers and, where it can, audio. False when video cannot start.
bool StartSdl();

// The last drawn frame, RGBA, bottom row first.
std::vector<std::uint8_t> ReadPixels(int width, int height);
bool SavePng(const std::string& path, int width, int height);

// Asks for a picture of the next drawn frame at this path (the game's screenshot recorder
// calls it from its frame step, before that frame is drawn); the latest request wins.
void RequestScreenshot(const std::string& path);
// Writes the requested picture of what was just drawn, if one was asked for. True if written.
bool SaveRequestedScreenshot(int width, int height);

// One pointer event of a recorded fight: before the world's frame `frame`, kind D/M/U.
struct RecordedPointer {
  int frame;
  char kind;
  int id;
  engine::Vec2 at;
};
// "grimward-inputs 1", "seed N", "maps 1", then one "frame kind id x y" line per event
// (x and y with 9 significant digits, so floats come back exactly). False when unwritable.
bool WriteInputRecord(const std::string& path, std::uint32_t seed,
                      const std::vector<RecordedPointer>& events);

// Opens the window and runs until closed. makeWorld builds the world with the audio backend
// it is given; the world then lives as long as the window. Returns the exit code.
int RunWindow(const WindowOptions& options,
              const std::function<int(engine::AudioBackend& audio,
                                      const std::function<void(engine::World&)>& run)>& makeWorld);

}  // namespace grimward
