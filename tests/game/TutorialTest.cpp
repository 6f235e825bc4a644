/*
 * Checks the tutorial at two depths: the step table and the guide line's points as plain
 * functions, then the running scene of a new player. In the scene, Next presses lead from step 0
 * to the practice fight at step 4, and the third counted kill jumps to step 5, stores the flag and
 * leaves the finished layout. The scene tests take the table as their expectation, so its rows are
 * pinned separately first. Kills count only when the dead target's removal runs, which makes
 * stepped time part of most scenarios.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "FightFixture.h"
#include "game/enemies/EnemyTutorial.h"
#include "game/hero/HeroLinks.h"
#include "game/hero/PlayerControl.h"
#include "game/state/Tutorial.h"
#include "game/state/TutorialSteps.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct FirstStart : FightFixture {
  void SetUp() override {
    FightFixture::SetUp();
    // Deleted after the base SetUp, so a flag stored there cannot make the scene start as
    // finished.
    store.DeleteKey("Tutorial");  // a new player
  }
  Tutorial& T() { return *Tutorial::Instance(); }
  // An empty reference reads as hidden, so a false result does not prove that the object exists.
  // Only the object's own switch is read: one left on under a hidden parent still counts as shown.
  bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }
  // Goes through the parent's children, not a search for active objects, so it also works at steps
  // where the targets are hidden.
  std::vector<EnemyTutorial*> Targets() {
    std::vector<EnemyTutorial*> out;
    auto& t = T().ParentEnemyDemo->transform();
    for (int i = 0; i < t.childCount(); ++i)
      out.push_back(t.GetChild(i).gameObject().GetComponent<EnemyTutorial>());
    return out;
  }
  // Presses without a frame in between. The button belongs to the tutorial panel, which step 4
  // hides, so four presses from step 0 are the furthest this can go.
  void Next(int times = 1) {
    for (int i = 0; i < times; ++i) Click("Canvas/PanelTutorial/BtNext");
  }
  // Kills a practice target and waits for its body to go (the tutorial counts it then).
  void Kill(EnemyTutorial& e) {
    e.GetHit(100000, 0);
    // The condition is never true, so this simply runs 1.1 seconds, just longer than the second
    // between a death and the body's removal.
    StepUntil([] { return false; }, 1.1f);
  }
  // Counts recorded saves that contain the key, whatever its value, so it tells how often the flag
  // was written out and not just that it is there now.
  int SavesHolding(const std::string& key) {
    int n = 0;
    for (const auto& s : store.saves) n += s.count(key) ? 1 : 0;
    return n;
  }
};

TEST(TutorialSteps, EachStepShowsWhatItsRowSays) {
  using tutorial::Line;
  struct Row {
    int step;
    bool camera, frame, guide, stationsHidden, demo, hint, control;
    Line line;
    // Index into the tutorial's four panels; -1 means that none of them is shown.
    int panel;
  };
  // The targets stand at steps 1 and 4 but not at 2 and 3, a gap that the test of the lost kill
  // depends on. Step 6 repeats step 5, so one Next too many changes nothing.
  const Row rows[] = {
      {0, true, true, true, true, false, false, false, Line::Unchanged, 0},
      {1, false, true, false, true, true, false, false, Line::DrawToTargets, 1},
      {2, false, true, false, true, false, false, false, Line::Unchanged, 2},
      {3, false, true, false, true, false, false, false, Line::Unchanged, 3},
      {4, false, false, false, true, true, true, true, Line::ShowObject, -1},
      {5, false, false, false, false, false, false, false, Line::Unchanged, -1},
      {6, false, false, false, false, false, false, false, Line::Unchanged, -1},
  };
  for (const Row& r : rows) {
    tutorial::StepLayout s = tutorial::LayoutOfStep(r.step);
    EXPECT_EQ(s.camera, r.camera) << r.step;
    EXPECT_EQ(s.frame, r.frame) << r.step;
    EXPECT_EQ(s.guide, r.guide) << r.step;
    EXPECT_EQ(s.stationsHidden, r.stationsHidden) << r.step;
    EXPECT_EQ(s.demoEnemies, r.demo) << r.step;
    EXPECT_EQ(s.hint, r.hint) << r.step;
    EXPECT_EQ(s.heroControl, r.control) << r.step;
    EXPECT_EQ(s.line, r.line) << r.step;
    EXPECT_EQ(s.panel, r.panel) << r.step;
  }
}

TEST(TutorialSteps, TheGuideLineRunsOnTheGroundFromTheHeroThroughTheGoalUntilItIsPassed) {
  auto path = tutorial::GuidePath({1, 0, 8}, tutorial::kToTargets);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[0], (Vec3{1, tutorial::kLineLift, 8}));
  EXPECT_EQ(path[1], (Vec3{0, tutorial::kLineLift, 22}));
  EXPECT_EQ(path[2], (Vec3{0, tutorial::kLineLift, 27}));
  // At z 23 the hero is already past the goal at z 22, so that point drops out and two remain;
  // kept, it would make the line run backwards before going on to z 27.
  path = tutorial::GuidePath({2, 0, 23}, tutorial::kToTargets);
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[1], (Vec3{0, tutorial::kLineLift, 27}));
}

TEST_F(FirstStart, TheSceneFollowsTheStepTableFromTheFirstPanelToTheFinishedLayout) {
  Boot();
  Tutorial& t = T();
  ASSERT_EQ(t.ListPnUI.size(), 4u);
  for (int step = 0; step <= 4; ++step) {
    ASSERT_EQ(t._numTutorial, step);
    tutorial::StepLayout s = tutorial::LayoutOfStep(step);
    EXPECT_EQ(Shown(t.CamTutorial), s.camera) << step;
    EXPECT_EQ(Shown(t.PanelTutorial), s.frame) << step;
    EXPECT_EQ(Shown(t.MasterHelp), s.guide) << step;
    EXPECT_EQ(Shown(t.ParentEnemyDemo), s.demoEnemies) << step;
    EXPECT_EQ(Shown(t.txtKillEnemy), s.hint) << step;
    if (t.prNPC) {
      EXPECT_FALSE(Shown(t.prNPC)) << step;
    }
    // At step 4 the table gives -1, which no index matches, so all four panels must be hidden.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(t.ListPnUI[i]), i == s.panel) << step;
    EXPECT_FALSE(Shown(t.btPlay)) << step;
    // No press at step 4: its targets have to be killed to go on, and the button is hidden by
    // then.
    if (step < 4) Next();
    Step();
  }
  // The line was drawn at step 1 and shows from step 4, from the hero toward the targets.
  EXPECT_TRUE(t.LineRoad->isActiveAndEnabled());
  // Only x and z are compared with the hero, because the line is lifted off the ground.
  Vec3 hero = PlayerControl::Instance()->transform().position();
  EXPECT_NEAR(t.LineRoad->positions.front().x, hero.x, 1e-4f);
  EXPECT_NEAR(t.LineRoad->positions.front().z, hero.z, 1e-4f);
  EXPECT_LT(t.LineRoad->positions.back().y, 0.2f);
  EXPECT_EQ(t.LineRoad->positions.back().z, 27);
  for (EnemyTutorial* e : Targets()) Kill(*e);
  EXPECT_EQ(t._numTutorial, 5);
  for (auto* go :
       {&t.CamTutorial, &t.PanelTutorial, &t.MasterHelp, &t.ParentEnemyDemo, &t.txtKillEnemy})
    EXPECT_FALSE(Shown(*go));
  if (t.prNPC) {
    EXPECT_TRUE(Shown(t.prNPC));
  }
  EXPECT_TRUE(Shown(t.btPlay));
  EXPECT_EQ(t.LineRoad->positions.back().z, 45);  // pointing on to the arena
  // A further Next (step 6) keeps the finished layout.
  t.ClickNextTutorial();
  // The handler was called directly since the panel with the button is hidden; the counter still
  // moves on to 6 while the layout stays.
  EXPECT_EQ(t._numTutorial, 6);
  EXPECT_FALSE(Shown(t.PanelTutorial));
  EXPECT_TRUE(Shown(t.btPlay));
}

// While a panel of the tutorial is read the menu takes no taps: none opens a panel over it.
TEST_F(FirstStart, TheMenuTakesNoTapWhileATutorialPanelIsShownAndWorksAgainAfter) {
  Boot();
  GameObject& heroes = Obj("Canvas/PanelHeroes");
  for (int step = 0; step < 4; ++step) {
    ASSERT_TRUE(Shown(T().PanelTutorial)) << step;
    // Presses the button component itself, whose result tells whether the tap was taken; false is
    // the expected answer here.
    EXPECT_FALSE(Get<engine::Button>("Canvas/PanelButtonMenu/Heroes").Click()) << step;
    Step();
    EXPECT_FALSE(heroes.activeSelf()) << step;
    Next();
    Step();
  }
  // Four presses have led to step 4, so the menu works again as soon as the panel is gone, before
  // the tutorial is finished.
  ASSERT_FALSE(Shown(T().PanelTutorial));
  Click("Canvas/PanelButtonMenu/Heroes");
  Step();
  EXPECT_TRUE(heroes.activeSelf());
}

TEST_F(FirstStart, ThePracticeFightGivesTheHeroControlWithoutAWaveAndTheEndTakesItBackAtTheStart) {
  Boot();
  auto* hero = PlayerControl::Instance();
  Vec3 start = hero->startPos;
  EXPECT_FALSE(hero->isControl);
  Next(4);
  EXPECT_TRUE(hero->isControl);
  // Three full seconds of practice, to give a wave time to appear if one had been started.
  StepUntil([] { return false; }, 3);
  EXPECT_FALSE(Game().isFight);
  EXPECT_EQ(Director().transform().childCount(), 0);  // no wave came
  EXPECT_FALSE(Obj("Canvas/PanelInforWave").activeSelf());
  // Moves the hero away from the start, otherwise the position check after the last kill would
  // pass without any return.
  hero->transform().set_position({2, 0, 30});  // walked up to the targets
  for (EnemyTutorial* e : Targets()) Kill(*e);
  EXPECT_FALSE(hero->isControl);
  EXPECT_EQ(hero->transform().position(), start);
  // Play starts map 0 as usual.
  Click("Canvas/PanelButtonMenu/Play");
  EXPECT_TRUE(Game().isFight);
  EXPECT_TRUE(hero->isControl);
  Step();
  EXPECT_FALSE(T().LineRoad->isActiveAndEnabled());  // its work is done
}

TEST_F(FirstStart, TheFlagIsSavedOnceAtTheThirdKillAndTheNewcomerOfferIsAsked) {
  int offers = 0;
  // The hook is not part of the world, so the original is put back at the end; the counting lambda
  // refers to a local variable and must not outlive this test.
  auto saved = HeroLinks::newbieOffer;
  Boot();
  HeroLinks::newbieOffer = [&] { ++offers; };
  Next(4);
  auto targets = Targets();
  Kill(*targets[0]);
  Kill(*targets[1]);
  EXPECT_EQ(T().numEDemo, 2);
  // Two kills must leave no trace in the saves: quitting now would start the tutorial over.
  EXPECT_EQ(SavesHolding("Tutorial"), 0);
  EXPECT_EQ(offers, 0);
  Kill(*targets[2]);
  EXPECT_EQ(store.Durable("Tutorial"), "5");
  EXPECT_EQ(SavesHolding("Tutorial"), 1);
  EXPECT_EQ(offers, 1);
  HeroLinks::newbieOffer = saved;
}

TEST_F(FirstStart, ThreeKillsFinishItEvenBeforeThePracticeStepAndOneTargetCanGiveAllThree) {
  Boot();
  Next();  // step 1: the targets stand while the panel is read
  EnemyTutorial& e = *Targets()[1];
  for (int kill = 1; kill <= 3; ++kill) {
    Kill(e);
    EXPECT_EQ(T().numEDemo, kill);
    if (kill < 3) {
      // A dead target has to stand up again before it can give another kill. After the third there
      // is no wait, as the finished layout hides the targets.
      ASSERT_TRUE(StepUntil([&] { return !e.isDie; }, 10));
    }
  }
  EXPECT_EQ(T()._numTutorial, 5);
  EXPECT_EQ(store.Durable("Tutorial"), "5");
}

TEST_F(FirstStart, AKillWhoseRemovalIsCutByTheNextPanelIsLostYetTheTutorialStillCompletes) {
  Boot();
  Next();  // step 1
  auto targets = Targets();
  targets[0]->GetHit(100000, 0);
  Step(4);
  Next();  // step 2 hides the targets within the death's second: its removal never comes
  // Twelve seconds with the targets hidden, far beyond the removal's one second, show that the
  // kill is lost and not merely late.
  StepUntil([] { return false; }, 12);
  EXPECT_EQ(T().numEDemo, 0);
  Next(2);  // step 4 shows them again: the dead one stands at once, its time long passed
  Step();
  EXPECT_FALSE(targets[0]->isDie);
  EXPECT_TRUE(targets[0]->Container->activeSelf());
  // The target killed earlier is killed again, and the count ends at 3, not 4, because its first
  // death was never counted.
  for (EnemyTutorial* e : targets) Kill(*e);
  EXPECT_EQ(T().numEDemo, 3);
  EXPECT_EQ(T()._numTutorial, 5);
}

TEST_F(FirstStart, ARestartBeforeTheEndShowsTheFirstPanelAndOneAfterItTheFinishedLayout) {
  for (int step = 0; step <= 4; ++step) {
    Boot();
    Next(step);
    Reload();
    EXPECT_EQ(T()._numTutorial, 0) << step;
    EXPECT_TRUE(Shown(T().PanelTutorial)) << step;
    EXPECT_TRUE(Shown(T().ListPnUI[0])) << step;
    EXPECT_FALSE(Shown(T().btPlay)) << step;
  }
  // The last reload left the scene at step 0, so four presses are needed again to reach the
  // practice fight.
  Next(4);
  for (EnemyTutorial* e : Targets()) Kill(*e);
  Reload();
  EXPECT_EQ(T()._numTutorial, 5);
  EXPECT_FALSE(Shown(T().PanelTutorial));
  EXPECT_FALSE(Shown(T().CamTutorial));
  EXPECT_TRUE(Shown(T().btPlay));
  EXPECT_EQ(store.GetInt("Tutorial"), 5);
}

TEST_F(FirstStart, AStoredFlagThatIsNotANumberBelowFiveOrIsHugeStillStartsTheGame) {
  struct Case {
    const char* name;
    std::function<void(engine::SettingsStore&)> set;
    bool finished;
  };
  // The border lies between 4 and 5: anything lower, or text that is no number, starts at step 0,
  // while 5 and above count as finished.
  const Case cases[] = {
      {"negative", [](auto& s) { s.SetInt("Tutorial", -7); }, false},
      {"INT_MIN", [](auto& s) { s.SetInt("Tutorial", INT_MIN); }, false},
      {"four", [](auto& s) { s.SetInt("Tutorial", 4); }, false},
      {"five", [](auto& s) { s.SetInt("Tutorial", 5); }, true},
      {"huge", [](auto& s) { s.SetInt("Tutorial", INT_MAX); }, true},
      {"text", [](auto& s) { s.SetString("Tutorial", "done!"); }, false},
  };
  for (const Case& c : cases) {
    // Clears what the previous case stored, including a value of another type under the same key.
    store.DeleteAll();
    c.set(store);
    Boot();
    // INT_MAX must also give step 5, so a huge stored value is not taken over as the step number.
    EXPECT_EQ(T()._numTutorial, c.finished ? 5 : 0) << c.name;
    EXPECT_EQ(Shown(T().btPlay), c.finished) << c.name;
    EXPECT_EQ(Shown(T().PanelTutorial), !c.finished) << c.name;
    StepUntil([] { return false; }, 0.5f);
    EXPECT_NE(GameControl::Instance(), nullptr) << c.name;
  }
}

TEST_F(FirstStart, TheHiddenStationsStillRunSoANewHeroHasTheStatsOfAReturningOne) {
  Boot();
  ASSERT_TRUE(T().prNPC);
  EXPECT_FALSE(T().prNPC->activeInHierarchy());
  // The stations' controllers stand outside the hidden visuals, so they run already.
  GameObject& roots = Obj("Stations");
  for (int i = 0; i < roots.transform().childCount(); ++i)
    EXPECT_TRUE(roots.transform().GetChild(i).gameObject().activeInHierarchy()) << i;
  // A copy by value, since the reload replaces the hero it is read from. Setting the flag by hand
  // then leaves the finished tutorial as the only difference between the two starts.
  InforPlayer first = PlayerControl::Instance()->dataPlayer;
  store.SetInt("Tutorial", 5);
  Reload();
  EXPECT_TRUE(T().prNPC->activeInHierarchy());
  EXPECT_EQ(PlayerControl::Instance()->dataPlayer, first);
}

}  // namespace
