/*
 * Runs the game in an SDL window, or on the page's canvas under Emscripten. RunWindow starts SDL,
 * opens the GL window and hands makeWorld a callback that holds the whole frame loop: feed events,
 * step the world, draw, save requested pictures, swap. The smaller functions serve that loop with
 * pixel readback, an input record, bench figures and early loading of sounds. SDL has to be
 * started before a window is opened, and is shut down only once renderer, window and mixer are
 * gone.
 */
#include "app/desktop/Window.h"

#include <stb_image_write.h>
#include "app/desktop/Gl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/desktop/AudioMixer.h"
#include "app/desktop/PauseOverlay.h"
#include "app/desktop/Renderer.h"
#include "engine/services/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The browser shows the canvas and delivers input only when the game hands control back to it.
// clang-format off (JavaScript)
EM_ASYNC_JS(void, WaitForAnimationFrame, (),
            { await new Promise(function(done) { requestAnimationFrame(done); }); });
EM_JS(int, PageWidth, (), { return window.innerWidth; });
EM_JS(int, PageHeight, (), { return window.innerHeight; });
// clang-format on
#endif

namespace grimward {
namespace {
// In the page: wait for the browser's next frame, and keep the canvas the size of the page
// (a phone turned, a window resized).
void WaitForNextFrame([[maybe_unused]] SDL_Window* window) {
#ifdef __EMSCRIPTEN__
  // Suspends the C++ stack until the promise resolves, so RunWindow can keep an ordinary loop in
  // the browser.
  WaitForAnimationFrame();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w != PageWidth() || h != PageHeight()) SDL_SetWindowSize(window, PageWidth(), PageHeight());
#endif
}
}  // namespace

bool WindowAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  // Outside the page only the environment is looked at: the offscreen driver needs no display
  // server, otherwise X11 or Wayland must have named a display. SDL itself is not tried, so
  // StartSdl can still fail after a true here.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string_view(driver) == "offscreen") return true;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool StartSdl() {
  // A touch is a touch: no mouse events made from fingers, no fingers made from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL then leaves SIGINT and SIGTERM alone instead of turning them into quit events. It reads
  // this hint while starting, so it must be set before SDL_Init.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log().Error("cannot start the window: {}", SDL_GetError());
    return false;
  }
  // Controllers and audio are started apart from video so that a failure of either costs only a
  // warning and the game still runs.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine::Log().Warning("no game controllers: {}", SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) engine::Log().Warning("no audio: {}", SDL_GetError());
  return true;
}

std::unique_ptr<GlWindow> GlWindow::Open(int width, int height, bool gles) {
#ifdef __EMSCRIPTEN__
  gles = true;  // WebGL 2 is OpenGL ES 3.0
#endif
  // These attributes are global to SDL and are read when the window and context are created. The
  // reset drops what an earlier Open asked for, and the new values must be in place before
  // SDL_CreateWindow.
  SDL_GL_ResetAttributes();
  if (gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // UI masks
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The constructor is private, so make_unique cannot reach it. Owned from here on, a half-opened
  // window is cleaned up by the destructor on each early return.
  std::unique_ptr<GlWindow> w(new GlWindow);
  w->window_ = SDL_CreateWindow("Grimward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    engine::Log().Error("cannot open the window: {}", SDL_GetError());
    return nullptr;
  }
  w->gl_ = SDL_GL_CreateContext(w->window_);
  if (!w->gl_) {
    engine::Log().Error("no OpenGL {} context: {}", gles ? "ES 3.0" : "3.3", SDL_GetError());
    return nullptr;
  }
  return w;
}

GlWindow::~GlWindow() {
  // The context goes before the window it was made for. Either may be null when Open gave up
  // midway.
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
}

engine::Vec2 GlWindow::drawable() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 GlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

std::vector<std::uint8_t> ReadPixels(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // Leaves no padding between rows, which the buffer size here and the w * 4 stride in SavePng
  // count on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

bool SavePng(const std::string& path, int w, int h) {
  auto px = ReadPixels(w, h);
  // GL returns the bottom row first and a PNG starts at the top. This is a global setting of
  // stb_image_write, so it stays on for later writes too.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
    engine::Log().Error("could not write {}", path);
    return false;
  }
  engine::Log().Info("screenshot written to {}", path);
  return true;
}

namespace {
std::string& RequestedShot() {
  static std::string path;  // the main thread's alone, as is the GL context
  return path;
}
}  // namespace

void RequestScreenshot(const std::string& path) { RequestedShot() = path; }

bool SaveRequestedScreenshot(int width, int height) {
  // Takes the request and clears it in one go, so one request gives one attempt even when the
  // write fails. An empty path means nothing was asked for.
  std::string path = std::exchange(RequestedShot(), {});
  return !path.empty() && SavePng(path, width, height);
}

bool WriteInputRecord(const std::string& path, std::uint32_t seed,
                      const std::vector<RecordedPointer>& events) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "grimward-inputs 1\nseed %u\nmaps 1\n", seed);
  for (const auto& e : events)
    std::fprintf(f, "%d %c %d %.9g %.9g\n", e.frame, e.kind, e.id, static_cast<double>(e.at.x),
                 static_cast<double>(e.at.y));
  // Buffered text may reach the disk only here, so the result of the close counts as part of the
  // write.
  return std::fclose(f) == 0;
}

namespace {
// Nearest-rank percentile on a sorted copy; the caller's order is kept. With 100 values and p =
// 0.95 the index is 0.95 * 99 + 0.5 = 94.55, cut to 94: the 95th smallest. The empty case must
// return first, as size() - 1 would wrap around.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Linux reports the peak resident size in kB on the VmHWM line; strtol skips the blanks before the
// number and stops at the unit. Gives 0 where the file or the line does not exist.
long PeakRssKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// The scene's clips not already on their way.
void Preload(audio::AudioMixer& mixer, engine::World& world) {
  // Walks the object tree with its own stack instead of recursion. Each clip goes with the loop
  // flag of its source, and a clip used by several sources is listed once for each.
  std::vector<std::pair<engine::ClipRef, bool>> clips;
  std::vector<engine::GameObject*> stack = world.roots();
  while (!stack.empty()) {
    engine::GameObject* go = stack.back();
    stack.pop_back();
    for (auto* s : go->GetComponents<engine::AudioSource>())
      if (s->clip) clips.emplace_back(s->clip, s->loop);
    auto& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i) stack.push_back(&t.GetChild(i).gameObject());
  }
  mixer.PreloadInBackground(clips);
}
}  // namespace

int RunWindow(const WindowOptions& options,
              const std::function<int(engine::AudioBackend&,
                                      const std::function<void(engine::World&)>&)>& makeWorld) {
  if (!StartSdl()) return 1;
  // The block below ends before SDL_Quit, so its locals die while SDL is still up, in reverse
  // order: the renderer while the GL context exists, then the window, then the mixer.
  int code = 0;
  {
    // The sounds are made while the window opens and the scene is built.
    auto mixer = std::make_unique<audio::AudioMixer>();
    std::vector<std::pair<engine::ClipRef, bool>> clips;
    // No audio source stands behind these clips yet, so they are asked for as not looping.
    for (const auto& c : options.clips) clips.emplace_back(c, false);
    mixer->PreloadInBackground(clips);
    auto window = GlWindow::Open(options.width, options.height, options.gles);
    if (!window) {
      // This return leaves the block after SDL_Quit, so the mixer has to be released by hand
      // first.
      mixer.reset();
      SDL_Quit();
      return 1;
    }
    bool bench = options.benchFrames > 0;
    // With vertical sync on, the timed frames would be stretched to the display's refresh.
    SDL_GL_SetSwapInterval(bench ? 0 : 1);
    gfx::Renderer renderer(options.font);
    code = makeWorld(*mixer, [&](engine::World& world) {
      world.time().targetFrameRate = 60;
      Preload(*mixer, world);
      DesktopInput input(world, options.seams);
      std::unique_ptr<gfx::WorldEffects> effects =
          options.makeEffects ? options.makeEffects(world) : nullptr;
      // The renderer only borrows this pointer; it is cleared after the loop, before effects is
      // destroyed at the end of the callback.
      renderer.SetEffects(effects.get());
      const bool recording = !options.recordFile.empty();
      // A recorded or timed fight is laid out as the headless runner lays it out, so its
      // pointer positions mean the same there.
      const bool fixedLayout = recording || bench;
      const engine::Vec2 logical = fixedLayout ? engine::Vec2{1920, 1080} : engine::Vec2{};
      std::vector<RecordedPointer> recorded;
      if (recording)
        input.onPointer = [&](int frame, char kind, int id, engine::Vec2 at) {
          recorded.push_back({frame, kind, id, at});
        };
      // A bench count takes precedence over the plain frame count. A negative limit runs until
      // closed, and 0 draws nothing.
      int limit = bench ? options.benchFrames : options.frames;
      std::vector<double> frameMs, stepMs;
      long drawCalls = 0;
      Uint64 last = SDL_GetPerformanceCounter();
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      // If the renderer could not be set up the loop is skipped, but the closing steps after it
      // still run.
      bool running = renderer.ok();
      bool wasPaused = false;
      PauseOverlay overlay;
      for (int frame = 0; running && (limit < 0 || frame < limit); ++frame) {
        WaitForNextFrame(window->sdl());
        engine::Vec2 size = window->drawable();
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        SDL_Event e;
        // Feed stands left of the && below so that the rest of the queue is still delivered after
        // one event has ended the run. That last frame is then finished as usual.
        engine::Vec2 screen = fixedLayout ? logical : size;
        while (SDL_PollEvent(&e)) running = input.Feed(e, screen, window->size()) && running;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        // Moved on during paused passes too, so the time spent paused does not arrive as one long
        // step afterwards.
        last = now;
        // A recorded fight never stops: its replay could not stop at the same frames.
        // Paused, the game says so over the frozen frame, and the music holds too.
        overlay.Show(world, input.paused() && !recording);
        mixer->SetPaused(input.paused() && !recording);
        if (input.paused() && !recording) {
          // Deliver the pause (the store saves), then hold the game still until focus returns.
          if (!wasPaused) world.Step(0);
          wasPaused = true;
          // Paused passes still draw and swap, and count against the frame limit; the sleep holds
          // them to about 33 a second at most.
          SDL_Delay(30);
        } else {
          wasPaused = false;
          input.Update();
          // Skipped while paused, so the frame numbers it is given can have gaps.
          if (options.beforeStep) options.beforeStep(world, frame);
          // A recorded or timed run steps by a fixed amount so that it does not depend on the
          // machine's speed. Otherwise a long stall is cut short: after 2 s without a frame the
          // world moves on by only 1/3 s.
          world.Step(bench || recording ? 1.0f / 60.0f : std::min(dt, 1.0f / 3.0f));
          if (effects) effects->Step(world);
          if (bench)
            stepMs.push_back(static_cast<double>(SDL_GetPerformanceCounter() - now) / freq * 1e3);
        }
        renderer.Draw(world, w, h, logical);
        // Pictures are read from the back buffer, whose contents are undefined after a swap, so
        // both saves must come before Swap.
        SaveRequestedScreenshot(w, h);
        // With a limit of 10 this is frame 9. A window closed earlier writes no such picture.
        if (!options.screenshot.empty() && limit >= 0 && frame + 1 == limit)
          SavePng(options.screenshot, w, h);
        window->Swap();
        if (frame == 0) {
          auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                              options.started)
                        .count();
          engine::Log().Info("first frame after {:.0f} ms", ms);
          if (bench) std::printf("first frame: %.0f ms after start\n", ms);
        }
        if (bench) {
          // GL calls may only be queued; waiting for them here makes the frame's time include the
          // drawing itself. Event polling lies before `now` and is left out.
          glFinish();
          Uint64 end = SDL_GetPerformanceCounter();
          frameMs.push_back(static_cast<double>(end - now) / freq * 1000.0);
          drawCalls += renderer.stats().drawCalls;
        }
      }
      // Paused passes add to frameMs but not to stepMs, so the two can differ in length;
      // Percentile gives 0 if no step was timed.
      if (bench && !frameMs.empty()) {
        std::printf(
            "bench: %zu frames at %dx%d: median %.2f ms, p95 %.2f ms, p99 %.2f ms, %.1f draw "
            "calls per frame, peak RSS %ld MB (game step median %.2f ms)\n",
            frameMs.size(), static_cast<int>(window->drawable().x),
            static_cast<int>(window->drawable().y), Percentile(frameMs, 0.5),
            Percentile(frameMs, 0.95), Percentile(frameMs, 0.99),
            static_cast<double>(drawCalls) / static_cast<double>(frameMs.size()),
            PeakRssKb() / 1024, Percentile(stepMs, 0.5));
        std::fflush(stdout);
      }
      if (recording) {
        if (WriteInputRecord(options.recordFile, options.seed, recorded))
          engine::Log().Info("{} inputs recorded to {}", recorded.size(), options.recordFile);
        else
          engine::Log().Error("cannot write the input record {}", options.recordFile);
      }
      renderer.SetEffects(nullptr);
      world.SendAppQuit();
      // A step of no length lets the world run once more after the quit notice without moving game
      // time, while the mixer and window still exist.
      world.Step(0);
    });
  }
  SDL_Quit();
  return code;
}

}  // namespace grimward
