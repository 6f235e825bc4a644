// Frame cost of the window's renderer on the enemies' stress scene (300 units with health
// bars, 1,000 shots), on the shipped crowd fight and on the home screen, at 1280x720,
// through Mesa where no GPU is.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "app/BenchCrowd.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/Window.h"
#include "bench/FightScene.h"
#include "content/CombatHud.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/KeySave.h"

namespace {

// Setup stops at the first step that fails and leaves renderer null, which is what the benchmarks
// test before drawing. The window is declared before the renderer because members are destroyed in
// reverse order: the renderer goes while its window still exists.
struct Gl {
  std::unique_ptr<grimward::GlWindow> window;
  std::unique_ptr<grimward::gfx::Renderer> renderer;
  Gl() {
    // SDL picks its video driver when it starts, so the hint has to be set before StartSdl;
    // without a display the window is then opened offscreen.
    if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!grimward::StartSdl()) return;
    window = grimward::GlWindow::Open(1280, 720, false);
    if (!window) return;
    SDL_GL_SetSwapInterval(0);
    renderer = std::make_unique<grimward::gfx::Renderer>(
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }
};
// Built on the first call and shared by both benchmarks. A failed setup is kept too, so later
// calls get the same null renderer and do not retry.
Gl& Context() {
  static Gl gl;
  return gl;
}

// Each call makes a new material, so parts of equal colour still hold separate ones.
engine::MaterialRef Paint(engine::Color c) {
  auto m = std::make_shared<engine::Material>();
  m->color = c;
  return m;
}

// Position and scale are local to the parent, so placing a unit or shot places its parts as well.
void Part(engine::World& w, engine::GameObject& parent, const char* mesh, engine::Vec3 at,
          engine::Vec3 scale, engine::Color c) {
  auto& go = w.CreateEmpty(mesh, &parent.transform());
  go.transform().set_localPosition(at);
  go.transform().set_localScale(scale);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.material = Paint(c);
}

void Stress(engine::World& w) {
  auto& cam = w.CreateEmpty("MainCamera");
  // 40 up and 40 back with a 45 degree pitch aims the view at the origin, around which the grids
  // below are laid.
  cam.transform().set_position({0, 40, -40});
  cam.transform().set_eulerAngles({45, 0, 0});
  cam.AddComponent<engine::Camera>().fieldOfView = 25;
  auto& ground = w.CreateEmpty("Ground");
  Part(w, ground, "plane", {}, {80, 1, 80}, {0.45f, 0.6f, 0.35f, 1});
  for (int i = 0; i < 300; ++i) {
    auto& unit = w.CreateEmpty("Enemy");
    unit.tag = KeySave::Enemy;
    // 20 columns by 15 rows, 1.5 apart: unit 299 is column 19, row 14, at x 13.5, z 11.
    unit.transform().set_position(
        {static_cast<float>(i % 20) * 1.5f - 15, 0, static_cast<float>(i / 20) * 1.5f - 10});
    Part(w, unit, "capsule", {0, 0.9f, 0}, {1, 0.9f, 1}, {0.8f, 0.2f, 0.2f, 1});
    Part(w, unit, "sphere", {0, 1.9f, 0}, {0.6f, 0.6f, 0.6f}, {0.9f, 0.7f, 0.6f, 1});
    Part(w, unit, "box", {0.4f, 1, 0.3f}, {0.2f, 0.2f, 0.8f}, {0.3f, 0.3f, 0.3f, 1});
    grimward::BuildHealthBar(w, unit, false, false);
  }
  // 50 columns by 20 rows, 0.6 apart. Shots get a mesh but no body.
  for (int i = 0; i < 1000; ++i) {
    auto& shot = w.CreateEmpty("Bullet");
    shot.transform().set_position(
        {static_cast<float>(i % 50) * 0.6f - 15, 1, static_cast<float>(i / 50) * 0.6f - 5});
    Part(w, shot, "sphere", {}, {0.3f, 0.3f, 0.3f}, {1, 0.9f, 0.3f, 1});
  }
}

void BM_DrawStressScene(benchmark::State& state) {
  auto& gl = Context();
  if (!gl.renderer) return state.SkipWithError("no GL context");
  // The world's services point at this store, so it is declared first and outlives the world.
  engine::MemorySettingsStore store;
  engine::Services services;
  services.store = &store;
  engine::World world(services, 1);
  Stress(world);
  // Stepped once, outside the timing; the loop then redraws an unchanged world.
  world.Step(1.0f / 60);
  for (auto _ : state) {
    gl.renderer->Draw(world, 1280, 720);
    // Waits until the queued GL work is done; otherwise the time could cover little more than
    // issuing the commands.
    glFinish();
  }
  state.counters["draw_calls"] = gl.renderer->stats().drawCalls;
  state.counters["instances"] = gl.renderer->stats().meshInstances;
}
BENCHMARK(BM_DrawStressScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The window's crowd scene (--bench-scene crowd: the shipped fight, 300 enemies of six kinds
// around the hero, each with its whole model and health bar, and 1,000 shots in flight),
// drawn through the fight camera: its frame less the game step.
void BM_DrawShippedCrowd(benchmark::State& state) {
  auto& gl = Context();
  if (!gl.renderer) return state.SkipWithError("no GL context");
  auto content = benchscene::ShippedContent();
  if (!content) return state.SkipWithError("the shipped data did not load");
  benchscene::FightScene scene(content);
  engine::World& w = scene.world();
  if (!grimward::StartBenchCrowd(w)) return state.SkipWithError("no crowd scene");
  for (int i = 0; i < 30; ++i) w.Step(1.0f / 60);  // the camera settles behind the hero
  // No step in here, so the iterations time drawing alone.
  for (auto _ : state) {
    gl.renderer->Draw(w, 1280, 720, {1920, 1080});
    glFinish();
  }
  state.counters["draw_calls"] = gl.renderer->stats().drawCalls;
  state.counters["instances"] = gl.renderer->stats().meshInstances;
  state.counters["ui_quads"] = gl.renderer->stats().uiQuads;
  state.counters["ui_area"] = gl.renderer->stats().uiArea;
}
BENCHMARK(BM_DrawShippedCrowd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
