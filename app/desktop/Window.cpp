#include "app/desktop/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/desktop/AudioMixer.h"
#include "app/desktop/Renderer.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"

namespace grimward {

bool WindowAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string_view(driver) == "offscreen") return true;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

namespace {
void SavePng(const std::string& path, int w, int h) {
  std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
    engine::Log().Error("could not write {}", path);
  } else {
    engine::Log().Info("screenshot written to {}", path);
  }
}

// Feeds one SDL event to the world; false when the window should close.
bool Feed(const SDL_Event& e, engine::World& world, int height) {
  auto& ui = engine::EventSystem::Of(world);
  auto screen = [&](int x, int y) {
    return engine::Vec2{static_cast<float>(x), static_cast<float>(height - y)};
  };
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE) return false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID) ui.PointerDown(0, screen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        ui.PointerMove(0, screen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) ui.PointerUp(0, screen(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetWindowSize(SDL_GetWindowFromID(e.tfinger.windowID), &w, &h);
      int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
      engine::Vec2 p{e.tfinger.x * static_cast<float>(w),
                     (1 - e.tfinger.y) * static_cast<float>(h)};
      if (e.type == SDL_FINGERDOWN) ui.PointerDown(id, p);
      if (e.type == SDL_FINGERMOTION) ui.PointerMove(id, p);
      if (e.type == SDL_FINGERUP) ui.PointerUp(id, p);
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
      world.SendAppPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      world.SendAppPause(false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.SendAppPause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.SendAppPause(false);
      break;
    default:
      break;
  }
  return true;
}
}  // namespace

int RunWindow(const WindowOptions& options,
              const std::function<int(engine::AudioBackend&,
                                      const std::function<void(engine::World&)>&)>& makeWorld) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log().Error("cannot start the window: {}", SDL_GetError());
    return 1;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) engine::Log().Warning("no audio: {}", SDL_GetError());
#ifdef GRIMWARD_GLES
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window =
      SDL_CreateWindow("Grimward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) {
    engine::Log().Error("cannot open the window: {}", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (!gl) {
    engine::Log().Error("no OpenGL 3.3 context: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_GL_SetSwapInterval(1);
  int code = 0;
  {
    gfx::Renderer renderer(options.font);
    audio::AudioMixer mixer;
    code = makeWorld(mixer, [&](engine::World& world) {
      world.time().targetFrameRate = 60;
      Uint64 last = SDL_GetPerformanceCounter();
      bool running = renderer.ok();
      for (int frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        SDL_Event e;
        while (SDL_PollEvent(&e)) running = Feed(e, world, h) && running;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        world.Step(std::min(dt, 1.0f / 3.0f));
        renderer.Draw(world, w, h);
        if (!options.screenshot.empty() && options.frames >= 0 && frame + 1 == options.frames)
          SavePng(options.screenshot, w, h);
        SDL_GL_SwapWindow(window);
      }
      world.SendAppQuit();
      world.Step(0);
    });
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace grimward
