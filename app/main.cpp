#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/Headless.h"
#include "app/StoreCli.h"

int main(int argc, char** argv) {
  CLI::App app{"Grimward"};
  app.require_subcommand(0, 1);
  grimward::HeadlessOptions headless;
  app.add_flag("--headless", headless.headless, "Run without a window: an autoplay fight");
  app.add_option("--save", headless.savePath, "Settings database (default: user data folder)");
  app.add_option("--seed", headless.seed, "Random seed");
  app.add_option("--frames", headless.frames, "Frames to step before exiting");
  auto store = grimward::AddStoreCommands(app, &headless.savePath);
  CLI11_PARSE(app, argc, argv);
  if (store->parsed()) return store->result;
  return grimward::RunHeadless(headless);
}
