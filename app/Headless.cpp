/*
 * Runs the game without a window for a fixed number of frames and prints the home screen's figures
 * before and after. RunHeadless makes the session, then shares one FrameBudget between the opening
 * frame, the visit to the login calendar and the remaining idle frames. Clicks are queued as input
 * and take effect in a later step, so the visit steps after queuing and only then reads the
 * panel's state.
 */
#include "app/Headless.h"

#include <cstdio>
#include <string>

#include "app/GameSession.h"
#include "app/SavePath.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"

namespace grimward {

namespace {

std::string LabelText(const engine::Ref<engine::Label>& label) {
  return label ? label->text : std::string("?");
}

// The labels are printed as the screen shows them, with "?" for a missing one, while the
// experience figures come straight from the controller.
void PrintHome(const char* when) {
  auto* gc = GameControl::Instance();
  if (!gc) {
    std::printf("%s: no game controller\n", when);
    return;
  }
  std::printf("%s: gold %s | gems %s | %s | map %s | exp %d/%d\n", when,
              LabelText(gc->txtGold).c_str(), LabelText(gc->txtGem).c_str(),
              LabelText(gc->txtLevelPlayer).c_str(), LabelText(gc->txtLevelPlay).c_str(), gc->Exp,
              gc->ExpNextLv);
}

// Null both when the path finds no object and when the object has no Button, so callers need one
// check before queuing a click.
engine::Button* FindButton(engine::World& world, const char* path) {
  auto* go = world.Find(path);
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

// Frames stepped only while the run's count allows: --frames N stops after N, whatever
// the scripted visit below would still do.
struct FrameBudget {
  engine::World& world;
  int frames;
  float dt;
  // Compares the world's own frame count with the limit. With frames = 1 the opening step uses up
  // the budget, and the next call returns false without stepping.
  bool Step() {
    if (world.time().frameCount() >= frames) return false;
    world.Step(dt);
    return true;
  }
};

// The scripted player's visit to the missions panel: take today's login reward if open.
void VisitLoginCalendar(engine::World& world, FrameBudget& budget) {
  auto* missions = FindButton(world, "Canvas/PanelButtonMenu/Missions");
  if (missions) world.QueueInput([missions] { missions->Click(); });
  if (!budget.Step()) return;
  auto* ml = MissionsLoginControl::Instance();
  if (!ml) return;
  if (auto* tab = ml->btLogin.get()) world.QueueInput([tab] { tab->Click(); });
  if (!budget.Step()) return;
  std::printf("login: %s\n", LabelText(ml->txtTimeReset).c_str());
  int day = ml->inforLogin.numDay;
  // numDay counts from zero and must be a valid index into the tiles: with 7 tiles, 0 to 6 can be
  // claimed and 7 means that all are done.
  bool claimable =
      !ml->inforLogin.isReward && day >= 0 && day < static_cast<int>(ml->ListItemLogin.size());
  if (claimable) {
    auto* tile = ml->ListItemLogin[static_cast<std::size_t>(day)].get();
    static const char* kKinds[] = {"gold", "gems", "keys"};
    // The text is built before the click is queued, so it describes the reward as offered. typeBn
    // indexes kKinds and must be 0, 1 or 2.
    std::string what =
        tile ? LabelText(tile->txtVl) + " " + kKinds[static_cast<int>(tile->typeBn)] : "?";
    if (tile && tile->btItem) world.QueueInput([b = tile->btItem] { b->Click(); });
    if (!budget.Step()) return;
    std::printf("login: claimed Day %d (%s)\n", day + 1, what.c_str());
  } else if (day >= static_cast<int>(ml->ListItemLogin.size())) {
    std::printf("login: all %d days claimed\n", day);
  } else {
    std::printf("login: today's reward taken; Day %d opens tomorrow\n", day + 1);
  }
  std::printf("missions: %d ready to claim; \"%s\"\n", ml->numNotifyM,
              ml->ListDailyMissions.empty() ? "" : ml->ListDailyMissions[0].missName.c_str());
  if (auto* close = FindButton(world, "Canvas/PanelMision/BtClose"))
    world.QueueInput([close] { close->Click(); });
  budget.Step();
}

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
  const std::string savePath = ResolveSavePath(options.savePath);
  // Declared before the session, which holds a pointer to it, so that it is destroyed after the
  // session.
  engine::RecordingAudioBackend audio;
  GameSession session(
      savePath, &audio, options.seed, options.content,
      options.appSettings.empty() ? std::nullopt : std::optional<std::string>(options.appSettings));
  engine::World& world = session.world();

  const float dt = 1.0f / 60.0f;
  std::printf("save: %s\n", savePath.c_str());
  FrameBudget budget{world, options.frames, dt};
  budget.Step();
  PrintHome("start");
  VisitLoginCalendar(world, budget);
  // The condition does the stepping, and the loop spends whatever the visit left over.
  while (budget.Step()) {
  }
  PrintHome("end");
  std::printf("headless: %d frames, %.2f s of game time, %d sounds\n", world.time().frameCount(),
              static_cast<double>(world.time().time()),
              audio.Count(engine::RecordingAudioBackend::Event::OneShot));
  // The quit is followed by one step of zero length, outside the budget and after the totals are
  // printed, so it does not show in them.
  world.SendAppQuit();
  world.Step(0);
  return 0;
}

}  // namespace grimward
