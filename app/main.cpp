#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/ContentCli.h"
#include "app/GameSession.h"
#include "app/Headless.h"
#include "app/SavePath.h"
#include "app/StoreCli.h"

#ifdef GRIMWARD_HAS_WINDOW
#include "app/desktop/Window.h"
#endif

int main(int argc, char** argv) {
  CLI::App app{"Grimward"};
  app.require_subcommand(0, 1);
  grimward::HeadlessOptions headless;
  app.add_flag("--headless", headless.headless, "Run without a window: an autoplay fight");
  app.add_option("--save", headless.savePath, "Settings database (default: user data folder)");
  app.add_option("--seed", headless.seed, "Random seed");
  int frames = -1;
  app.add_option("--frames", frames, "Frames to step before exiting");
  std::string screenshot;
  app.add_option("--screenshot", screenshot, "With a window: write a PNG after the last frame");
  std::string contentDir;
  app.add_option("--content", contentDir,
                 "Load the game's data from this folder instead of the shipped assets");
  auto store = grimward::AddStoreCommands(app, &headless.savePath);
  auto validate = grimward::AddValidateCommand(app);
  CLI11_PARSE(app, argc, argv);
  if (store->parsed()) return store->result;
  if (validate->parsed()) return validate->result;
  auto content = grimward::LoadProgramContent(contentDir);
  if (!content) return 1;
#ifdef GRIMWARD_HAS_WINDOW
  if (!headless.headless && grimward::WindowAvailable()) {
    grimward::WindowOptions window;
    window.frames = frames;
    window.screenshot = screenshot;
    return grimward::RunWindow(window, [&](engine::AudioBackend& audio, const auto& run) {
      grimward::GameSession session(grimward::ResolveSavePath(headless.savePath), &audio,
                                    headless.seed);
      run(session.world());
      return 0;
    });
  }
#endif
  if (frames >= 0) headless.frames = frames;
  return grimward::RunHeadless(headless);
}
