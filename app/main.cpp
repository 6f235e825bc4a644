/*
 * Parses the command line and picks one way to run. A store, validate or balance subcommand
 * returns its own result before LoadProgramContent is reached. Otherwise the content is loaded
 * once and handed to whichever run follows: the window if the build has one and a display is
 * found, else the autoplay, else the plain headless run. Each branch copies the parsed options
 * into its own struct and returns, so the order of the checks decides which one wins.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Autoplay.h"
#include "app/BalanceCli.h"
#include "app/BenchCrowd.h"
#include "app/ContentCli.h"
#include "app/GameSession.h"
#include "app/Headless.h"
#include "app/SavePath.h"
#include "app/StoreCli.h"
#include "engine/services/DesktopWebView.h"

#ifdef GRIMWARD_HAS_WINDOW
#include "app/desktop/Window.h"
#include "app/window/FightEffects.h"
#include "app/window/GameSeams.h"
#include "content/SoundClips.h"
#endif

int main(int argc, char** argv) {
  // Taken before anything else, so that the time to the first frame includes parsing the options
  // and loading the content. A build without the window does not read it.
  [[maybe_unused]] const auto started = std::chrono::steady_clock::now();
  CLI::App app{"Grimward"};
  // At most one subcommand; with none, the game itself runs.
  app.require_subcommand(0, 1);
  // Options are bound to variables by reference and written during the parse, so these variables
  // must outlive it and hold only their defaults until then.
  grimward::HeadlessOptions headless;
  app.add_flag("--headless", headless.headless, "Run without a window: an autoplay fight");
  app.add_option("--save", headless.savePath, "Settings database (default: user data folder)");
  app.add_option("--seed", headless.seed, "Random seed");
  app.add_option("--app-settings", headless.appSettings,
                 "The store's app settings file (default: $GRIMWARD_APP_SETTINGS; none: the "
                 "store stays closed)");
  // -1 stands for not given: the window then runs until closed, and the headless run keeps its own
  // default.
  int frames = -1;
  app.add_option("--frames", frames, "Frames to step before exiting");
  std::string screenshot;
  app.add_option("--screenshot", screenshot, "With a window: write a PNG after the last frame");
  std::string contentDir;
  app.add_option("--content", contentDir,
                 "Load the game's data from this folder instead of the shipped assets");
  int benchFrames = 0;
  app.add_option(
      "--bench-frames", benchFrames,
      "With a window: time N frames of the autoplay's fight, print the frame-time median, p95, "
      "p99, draw calls per frame, time to the first frame and peak memory");
  std::string benchScene = "fight";
  app.add_option("--bench-scene", benchScene,
                 "With --bench-frames: fight (default: the autoplay's fight) or crowd (300 "
                 "enemies and 1,000 shots in the air around the hero, all drawn)")
      ->check(CLI::IsMember({"fight", "crowd"}));
  std::string windowSize;
  app.add_option("--window-size", windowSize,
                 "With a window: its size as WxH (default 1280x720), e.g. 1920x1080");
  // Only some fields are bound to options directly. The seed, save path, report format, policy and
  // content are copied in just before RunAutoplay.
  grimward::AutoplayOptions autoplay;
  bool autoplayOn = false;
  app.add_flag("--autoplay", autoplayOn,
               "With --headless (or without a display): a scripted player plays fights (the "
               "first-start tutorial first, when the save has not finished it)");
  app.add_option("--maps", autoplay.maps,
                 "Autoplay: fights to play in one run from the stored progress (default 1); a lost "
                 "map is played again, as a player would")
      ->check(CLI::PositiveNumber);
  std::string report = "text";
  app.add_option("--report", report,
                 "Autoplay: one report line per map, as text or json (with the member \"boss\" "
                 "after \"exp\": null, or the boss's type, secondsToKill and damageBySkill; then "
                 "\"bought\": what the bot bought before the fight; then \"upgrades\": what the "
                 "hero took into it, also printed before each fight as an \"upgrades ...\" "
                 "line; then \"allies\": the "
                 "dragons' kills, the eye's and the drone's damage); on a save whose tutorial "
                 "is not finished, a line for it first: "
                 "{\"tutorial\":\"done\",\"gameSeconds\":...,\"kills\":3}")
      ->check(CLI::IsMember({"text", "json"}));
  app.add_option("--record", autoplay.recordFile,
                 "Autoplay, or a person's fight in the window (then with 1/60 s frames and a "
                 "1920x1080 layout): write the seed and every frame's inputs to this file");
  app.add_option("--replay", autoplay.replayFile,
                 "Autoplay: play the inputs of this file instead of the scripted player");
  app.add_flag("--pool-stats", autoplay.poolStats,
               "Autoplay: after each map print the sizes of the reuse lists and the scene's "
               "object count at home, and at the end every list's peak");
  std::string policy = "basic";
  app.add_option("--policy", policy,
                 "Autoplay: what the bot buys before each fight: none (nothing), or basic "
                 "(default: the home menu's panels before Play, then the plaza's stations at the "
                 "start of the fight, by the rules of app/shop/); each report line lists it as "
                 "\"bought\" after \"boss\"")
      ->check(CLI::IsMember({"none", "basic"}));
  app.add_flag("--campaign", autoplay.campaign,
               "Autoplay: --maps counts the maps to win from the stored progress instead of the "
               "fights; a lost map is played again until it is won, and the run ends after 5 "
               "losses on one map (\"campaign: stuck at map N ...\" on stderr)");
  app.add_option("--ledger", autoplay.ledgerFile,
                 "Autoplay: write one JSON line per fight to this file: the gold and gems it "
                 "earned by source and spent by sink, and its seconds of shopping "
                 "(docs/balance.md)");
  app.add_flag("--log-saves", autoplay.logSaves,
               "Autoplay: print on stderr the totals of every write of the save and the SHA-1 "
               "of its whole store dump, before (\"save: begin ...\") and after it went "
               "through (\"save: done ...\"), and the start of the shopping at home and of "
               "every fight (\"shop: ...\", \"fight: ...\")");
  bool gles = false;
  app.add_flag("--gles", gles, "With a window: draw through OpenGL ES 3.0 instead of GL 3.3");
  // Gets the address of the save path, not its value, because --save has not been parsed yet.
  auto store = grimward::AddStoreCommands(app, &headless.savePath);
  auto validate = grimward::AddValidateCommand(app);
  auto balance = grimward::AddBalanceCommand(app);
  // The macro returns from main by itself on a bad option or on --help, with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);
  // No work is done between the parse and these returns, so a subcommand's result must be set by
  // the time parsing ends.
  if (store->parsed()) return store->result;
  if (validate->parsed()) return validate->result;
  if (balance->parsed()) return balance->result;
  auto content = grimward::LoadProgramContent(contentDir);
  if (!content) return 1;
#ifdef GRIMWARD_HAS_WINDOW
  // An explicit --headless wins over a display that is there.
  if (!headless.headless && grimward::WindowAvailable()) {
    grimward::WindowOptions window;
    window.frames = frames;
    window.screenshot = screenshot;
    window.gles = gles;
    window.benchFrames = benchFrames;
    // Without the option the width and height keep the defaults of WindowOptions, 1280 by 720.
    if (!windowSize.empty() &&
        !grimward::ParseWindowSize(windowSize, window.width, window.height)) {
      std::fprintf(stderr, "--window-size: expected WxH (64 to 8192 each), got \"%s\"\n",
                   windowSize.c_str());
      return 1;
    }
    // The same --record option serves both the autoplay and a fight played in the window; only the
    // run that is chosen gets to write the file.
    window.recordFile = autoplay.recordFile;
    window.seed = headless.seed;
    window.started = started;
    window.clips = {grimward::clips::Click(),  grimward::clips::Hit(),
                    grimward::clips::Jingle(), grimward::clips::MusicLoop(),
                    grimward::clips::Death(),  grimward::clips::Pickup()};
    window.seams = grimward::GameInputSeams();
    window.makeEffects = [content](engine::World&) {
      return std::make_unique<grimward::fx::FightEffects>(content->effects);
    };
    grimward::ConnectScreenshotRecorder();
    if (benchFrames > 0 && benchScene == "crowd") {
      // The hook is called before every step, so a flag kept inside the lambda limits the crowd to
      // the first call. It is set before the attempt, so a failure is reported once and not tried
      // again. This `started` hides the time point of the same name.
      window.beforeStep = [started = false](engine::World& world, int) mutable {
        if (started) return;
        started = true;
        if (!grimward::StartBenchCrowd(world)) std::fprintf(stderr, "bench: no crowd scene\n");
      };
    } else if (benchFrames > 0) {
      // The timed run plays the autoplay's fight, through the pointer input it gives.
      window.beforeStep = [pilot = std::shared_ptr<grimward::AutoplayPilot>()](engine::World& world,
                                                                               int) mutable {
        // The pilot needs a world, and there is none until RunWindow has built it, so it is made
        // on the first call. It is held by a shared_ptr because std::function needs a callable
        // that can be copied, which a unique_ptr capture would prevent.
        if (!pilot) pilot = std::make_shared<grimward::AutoplayPilot>(world);
        pilot->BeforeStep();
      };
    }
    return grimward::RunWindow(window, [&](engine::AudioBackend& audio, const auto& run) {
      // Declared before the session, which is given a plain pointer to it, so it is destroyed
      // after the session.
      auto webViews = engine::MakeDesktopWebViewFactory();
      grimward::GameSession session(
          grimward::ResolveSavePath(headless.savePath), &audio, headless.seed, content,
          headless.appSettings.empty() ? std::nullopt
                                       : std::optional<std::string>(headless.appSettings),
          webViews.get());
      // Blocks for the whole life of the window; the session, and the world with it, is destroyed
      // only after the loop has ended. The 0 returned next becomes RunWindow's exit code.
      run(session.world());
      return 0;
    });
  }
#endif
  // Reached when no display was found or the build has no window. A window that was tried and
  // failed does not come here: RunWindow's code has already been returned.
  if (!headless.headless) std::printf("no display: running the headless autoplay\n");
  // Without --headless the autoplay stands in for the window, even if --autoplay was not given.
  // Only --headless with neither --autoplay nor --replay goes on to RunHeadless.
  if (autoplayOn || !autoplay.replayFile.empty() || !headless.headless) {
    autoplay.seed = headless.seed;
    autoplay.savePath = headless.savePath;
    autoplay.json = report == "json";
    // The dereference relies on the option's check, which lets only "none" and "basic" through. A
    // policy added there must also be known to PolicyFromName.
    autoplay.policy = *grimward::shop::PolicyFromName(policy);
    autoplay.content = content;
    return grimward::RunAutoplay(autoplay);
  }
  // Only a given count replaces the default; 0 counts as given.
  if (frames >= 0) headless.frames = frames;
  headless.content = content;
  return grimward::RunHeadless(headless);
}
