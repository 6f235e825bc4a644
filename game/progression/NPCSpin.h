#pragma once
// The lucky wheel: up to ten spins ("numSpin"), one regained every 180 s of game time while
// fewer are held ("timeSpin" keeps the seconds left). A spin is spent as the wheel starts
// turning; the prize of the segment it stops on is paid when the 3 s turn ends, even with
// the panel closed. A wheel destroyed mid-turn (the scene reloaded) pays nothing.
//
// Lives on the station's always-active root: the regain timer ticks with the panel closed. The
// seconds left are stored on quit, on pause and when the scene goes (the way home reloads it).

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/progression/SpinRules.h"

class NPCSpin : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> ListimSpin;  // each has a label among its children
  std::vector<InforSpin> ListItemSpin;
  std::string imGem, imKey;
  engine::Ref<engine::GameObject> ParentSpin;
  int idSpin = 0;
  engine::Ref<engine::Button> btSpin;
  engine::Ref<engine::GameObject> panelSpin;
  engine::Ref<engine::Label> txtTime;
  engine::Ref<engine::GameObject> EFFocusSpin;
  float timeBonues = spin::kRegainSeconds;
  engine::Ref<engine::Label> txtNumSpin;
  int numSpin = spin::kMaxSpin;
  bool isSpin = false;
  int LevelUnlock = 0;
  bool isUnlock = false;

  static NPCSpin* Instance();

  void GetSpin();
  void RandomValues();
  // Starts a turn; false when a turn is running or no spin is left.
  bool StartSpin();
  void Bonues();
  void CheckTime();
  void ClickShowSpin();
  void ClickCloseSpin();
  void CheckUnlock();
  // What the station's trigger does for the hero.
  void ShowNPC();
  // Stores the seconds left on the regain timer (whole seconds) and saves.
  void SaveTime();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { CheckTime(); }
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override { SaveTime(); }

 private:
  void ShowSegment(std::size_t i);
};
