#include "app/Headless.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"

namespace grimward {

namespace {
// Spins a marker in a circle: the smallest scene that shows the clock and routines work.
class Spinner : public engine::Component {
 public:
  int laps = 0;

 protected:
  void Start() override {
    StartRoutine(engine::Routine().Wait(1.0f).Do([this] { ++laps; }).Loop());
  }
  void Update() override { transform().Rotate({0, 90.0f * world().time().deltaTime(), 0}); }
};
}  // namespace

int RunHeadless(const HeadlessOptions& options) {
  engine::MemorySettingsStore store;
  engine::SystemDevice device;
  engine::Services services;
  services.store = &store;
  services.device = &device;
  engine::World world(services, options.seed);
  world.RegisterScene(0,
                      [](engine::World& w) { w.CreateEmpty("Spinner").AddComponent<Spinner>(); });
  world.LoadScene(0);
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < options.frames; ++i) world.Step(dt);
  auto* spinner = world.Find("Spinner")->GetComponent<Spinner>();
  std::printf("headless: %d frames, %.2f s of game time, %d laps\n", world.time().frameCount(),
              static_cast<double>(world.time().time()), spinner->laps);
  world.SendAppQuit();
  world.Step(0);
  return 0;
}

}  // namespace grimward
