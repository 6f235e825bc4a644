#pragma once
// A real GL context (Mesa, SDL's offscreen driver in the test run), OpenGL 3.3 core or
// OpenGL ES 3.0 by parameter, a renderer on it, and pixel reads at projected points.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/Renderer.h"
#include "app/desktop/Window.h"
#include "engine/core/World.h"
#include "engine/render/Components.h"

struct Rgb {
  int r, g, b;
};

inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class GlTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // SDL starts once per process: starting it again after a quit sometimes finds no X
    // server connection under Xvfb.
    static const bool started = grimward::StartSdl();
    ASSERT_TRUE(started);
    // Frames of any size up to this are drawn into its bottom left corner.
    window = grimward::GlWindow::Open(1280, 720, gles());
    ASSERT_TRUE(window) << "no " << (gles() ? "GLES 3.0" : "GL 3.3") << " context";
    renderer = std::make_unique<grimward::gfx::Renderer>(
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(renderer->ok());
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }
  bool gles() const { return GetParam(); }

  void Render(engine::World& world, int w, int h) {
    width = w, height = h;
    renderer->Draw(world, w, h);
    pixels = grimward::ReadPixels(w, h);
  }
  // x, y in pixels from the bottom left, as the UI and the camera's projection count them.
  Rgb At(float x, float y) const {
    int ix = std::clamp(static_cast<int>(x), 0, width - 1);
    int iy = std::clamp(static_cast<int>(y), 0, height - 1);
    std::size_t i = (static_cast<std::size_t>(iy) * width + ix) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  Rgb AtWorld(const engine::Camera& cam, engine::Vec3 p) const {
    engine::Vec3 s = cam.WorldToScreenPoint(p);
    return At(s.x, s.y);
  }
  // Pixels inside a box (bottom-left origin) that pass a test.
  template <class F>
  int Count(float x0, float y0, float x1, float y1, const F& pred) const {
    int n = 0;
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
        if (x >= 0 && y >= 0 && x < width && y < height && pred(At(x, y))) ++n;
    return n;
  }

  std::unique_ptr<grimward::GlWindow> window;
  std::unique_ptr<grimward::gfx::Renderer> renderer;
  std::vector<std::uint8_t> pixels;
  int width = 640, height = 360;
};

inline bool Reddish(Rgb c) { return c.r > 120 && c.r > c.g + 60 && c.r > c.b + 60; }
inline bool Bluish(Rgb c) { return c.b > 120 && c.b > c.r + 50 && c.b > c.g + 20; }
inline bool Greenish(Rgb c) { return c.g > 120 && c.g > c.r + 50 && c.g > c.b + 50; }
inline bool Yellowish(Rgb c) { return c.r > 170 && c.g > 150 && c.b < 90; }
inline bool Whiteish(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
inline int Brightness(Rgb c) { return c.r + c.g + c.b; }

inline std::string ContextName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "GLES30" : "GL33";
}
