/*
 * Checks the wheel's prize, countdown and angle rules as plain functions, then the built station
 * over game time. A spin fixes its winning segment at the start, turns for three seconds, and only
 * then pays gems, keys or an item, so most tests start a spin, wait past the turn and read the
 * balances. Two kinds of state are compared: the live wheel and what the store holds durably. The
 * store outlives a second boot inside one test, which is how resuming is checked, so values meant
 * as a saved game must be set before Boot.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "StationFixture.h"
#include "content/StationPanels.h"
#include "game/foundation/KeySave.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/NPCGift.h"
#include "game/progression/NPCSpin.h"
#include "game/progression/SpinRules.h"

namespace {

TEST(SpinRules, SegmentsPayGemsKeysAndItemsInWheelOrder) {
  engine::Random rng(3);
  const InforSpin fixed[] = {{typeSpin::Gem, 10}, {}, {typeSpin::Key, 1}, {},
                             {typeSpin::Gem, 50}, {}, {typeSpin::Key, 5}, {}};
  // Even segments have fixed prizes; odd ones hold an item index drawn from 0 to 11. The empty
  // entries of the table only keep the positions aligned and are not compared.
  for (int i = 0; i < 8; ++i) {
    InforSpin s = spin::DealSegment(i, 12, rng);
    if (i % 2 == 0) {
      EXPECT_EQ(s, fixed[i]) << i;
    } else {
      EXPECT_EQ(s.typeSpin, typeSpin::Equid) << i;
      EXPECT_GE(s.vlSpin, 0);
      EXPECT_LT(s.vlSpin, 12);
    }
  }
  // With no items, item 0 and no draw from the generator.
  engine::Random a(9), b(9);
  EXPECT_EQ(spin::DealSegment(1, 0, a), (InforSpin{typeSpin::Equid, 0}));
  // Both generators start from seed 9, so their next numbers agree only if DealSegment left the
  // first one untouched.
  EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(SpinRules, CountdownLabelRoundsUpToWholeSeconds) {
  const std::pair<float, const char*> cases[] = {
      {180, "03:00"},   {179.98f, "03:00"}, {179, "02:59"},  {95, "01:35"},
      {0.01f, "00:01"}, {0, "00:00"},       {-0.5f, "00:00"}};
  // Rounding up keeps 179.98 at 180 seconds, shown as 03:00, and 0.01 at 00:01, so 00:00 appears
  // only when no time is left. Negative time is held at zero.
  for (auto [seconds, text] : cases) EXPECT_EQ(spin::FormatTime(seconds), text) << seconds;
  EXPECT_FLOAT_EQ(spin::TurnDegrees(0), 720);
  // Two full turns come first, then 45 degrees a segment: segment 7 gives 315 + 720 = 1035.
  EXPECT_FLOAT_EQ(spin::TurnDegrees(7), 7 * 45 + 720);
}

// Boots the home scene with a backpack beside the wheel, since item prizes are read back from
// BackpackControl.
struct Wheel : StationFixture {
  void Boot() {
    StationFixture::Boot(
        [](engine::World& w, engine::GameObject& st, engine::GameObject& p) {
          AddBackpack(w, 12);
          grimward::BuildWheelStation(w, st, p);
        },
        &GameControl::PanelNPCWheel);
  }
  NPCSpin& wheel() { return *NPCSpin::Instance(); }
  float Angle() { return wheel().ParentSpin->transform().localEulerAngles().z; }
  // Seconds of game time, in frames.
  void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
  // Spins until the winning segment pays the kind asked for; returns its prize.
  InforSpin SpinUntil(typeSpin kind) {
    // The limit turns a wheel that never deals the wanted kind into a failure instead of an
    // endless loop.
    for (int tries = 0; tries < 200; ++tries) {
      // Refilled before each try, so a lack of spins cannot be why StartSpin refuses.
      wheel().numSpin = 10;
      EXPECT_TRUE(wheel().StartSpin());
      InforSpin prize = wheel().ListItemSpin.at(static_cast<std::size_t>(wheel().idSpin));
      // Returns while the turn is still running: the prize is known but not yet paid, so the
      // caller must wait about 3.1 seconds before looking for it.
      if (prize.typeSpin == kind) return prize;
      // Longer than the turn, because a spin during a turn is refused. Unwanted prizes are paid
      // here, so callers take their starting balance after this method returns.
      Wait(3.1f);
    }
    ADD_FAILURE() << "no such prize";
    return {};
  }
};

TEST_F(Wheel, NewPlayerHoldsTenSpinsAndTheWheelShowsItsDeal) {
  Boot();
  EXPECT_EQ(wheel().numSpin, 10);
  EXPECT_EQ(wheel().txtTime->text, "Full !");
  EXPECT_EQ(wheel().txtNumSpin->text, "10/10");
  EXPECT_FALSE(wheel().EFFocusSpin->activeSelf());
  ASSERT_EQ(wheel().ListItemSpin.size(), 8u);
  EXPECT_EQ(wheel().ListimSpin[0]->sprite, "icon_gem");
  EXPECT_EQ(wheel().ListimSpin[2]->sprite, "icon_key");
  auto label = [&](int i) {
    return wheel()
        .ListimSpin[static_cast<std::size_t>(i)]
        ->gameObject()
        .GetComponentInChildren<engine::Label>(true)
        ->text;
  };
  EXPECT_EQ(label(0), "10");
  EXPECT_EQ(label(4), "50");
  EXPECT_EQ(label(6), "5");
  // Item segments carry no number; their picture alone names the item, by the index in vlSpin.
  EXPECT_EQ(label(1), "");
  EXPECT_EQ(wheel().ListimSpin[1]->sprite,
            "icon_item" + std::to_string(wheel().ListItemSpin[1].vlSpin));
}

// A label reads upright when its text's up is the screen's up (the canvas's y).
TEST_F(Wheel, EverySegmentsNumberReadsUprightAtRestAndWhileTheWheelTurns) {
  Boot();
  gc().ShowNPCWheel();
  auto check = [&](const char* when) {
    for (std::size_t i = 0; i < wheel().ListimSpin.size(); ++i) {
      auto* label = wheel().ListimSpin[i]->gameObject().GetComponentInChildren<engine::Label>(true);
      ASSERT_NE(label, nullptr);
      engine::Vec3 up = label->transform().TransformDirection({0, 1, 0});
      // An upward part of 0.95 allows a tilt of about 18 degrees, far less than the 45 between two
      // segments.
      EXPECT_GT(up.y, 0.95f) << when << ": segment " << i << " up (" << up.x << ", " << up.y << ")";
    }
  };
  Step();
  check("at rest");
  wheel().numSpin = 10;
  ASSERT_TRUE(wheel().StartSpin());
  Wait(1.37f);
  Step();
  check("mid-turn");
  // 1.37 + 2 seconds is past the three of the turn, so this check sees the wheel at rest on its
  // winning segment.
  Wait(2);
  check("after the turn");
}

TEST_F(Wheel, ASpinFromAFullWheelIsMadeGoodTheNextFrameAndTheCountdownStarts) {
  Boot();
  // If the button refuses the click with the panel closed, the panel is opened and it is clicked
  // again. Either way just one click succeeds, so one spin is spent.
  ASSERT_TRUE(wheel().btSpin->Click() || (gc().ShowNPCWheel(), wheel().btSpin->Click()));
  EXPECT_EQ(wheel().numSpin, 9);
  EXPECT_EQ(store.Durable(KeySave::numSpin), "9");
  Step();
  EXPECT_EQ(wheel().numSpin, 10);
  EXPECT_EQ(wheel().timeBonues, 180);
  EXPECT_EQ(wheel().txtNumSpin->text, "10/10");
  Step();
  EXPECT_EQ(wheel().txtTime->text, "03:00");
  // About 178.5 seconds are left, which rounds up to 179 and reads 02:59.
  Wait(1.5f);
  EXPECT_EQ(wheel().txtTime->text, "02:59");
}

TEST_F(Wheel, FromFiveSpinsOneIsRegainedEvery180SecondsUpToTen) {
  store.SetInt(KeySave::numSpin, 5);
  store.SetInt(KeySave::timeSpin, 180);
  Boot();
  // Each round lasts 180.1 seconds, so the checks drift 0.1 later every time. The last check
  // before a gain falls near 899.9 seconds, still short of the fifth gain at 900.
  for (int held = 5; held < 10; ++held) {
    Wait(179.5f);
    EXPECT_EQ(wheel().numSpin, held);
    Wait(0.6f);
    EXPECT_EQ(wheel().numSpin, held + 1);
    EXPECT_EQ(store.Durable(KeySave::numSpin), std::to_string(held + 1));
  }
  // More than two further periods pass, yet the count must stay at ten.
  Wait(400);
  EXPECT_EQ(wheel().numSpin, 10);
  EXPECT_EQ(wheel().txtTime->text, "Full !");
}

TEST_F(Wheel, TheTimerIsStoredInWholeSecondsOnQuitAndOnPauseAndResumesFromThere) {
  store.SetInt(KeySave::numSpin, 3);
  Boot();
  wheel().timeBonues = 95.7f;
  world->SendAppQuit();
  Step();
  // The fraction is cut off, not rounded: 95.7 is stored as 95.
  EXPECT_EQ(store.Durable(KeySave::timeSpin), "95");
  Boot();
  // Boot has already run one frame off the restored 95 seconds; the label still rounds up to
  // 01:35.
  EXPECT_FLOAT_EQ(wheel().timeBonues, 95 - kDt);
  EXPECT_EQ(wheel().txtTime->text, "01:35");
  // A phone stops an app without a quit: a pause (or the window losing focus) keeps it too.
  wheel().timeBonues = 41.2f;
  world->SendAppPause(true);
  Step();
  EXPECT_EQ(store.Durable(KeySave::timeSpin), "41");
}

TEST_F(Wheel, TheTurnLastsThreeSecondsEndsOnTheWinningSegmentAndRefusesASecondSpin) {
  for (std::uint32_t s = 1; s <= 8; ++s) {
    SCOPED_TRACE(s);
    // Each seed starts as a new player with full spins, so nothing carries over from the round
    // before.
    store.DeleteAll();
    seed = s;
    Boot();
    ASSERT_TRUE(wheel().StartSpin());
    const int id = wheel().idSpin;
    Wait(1.5f);
    EXPECT_TRUE(wheel().isSpin);
    // Closed and opened again mid-turn, the wheel still refuses.
    gc().HideNPCWheel();
    gc().ShowNPCWheel();
    EXPECT_FALSE(wheel().StartSpin());
    EXPECT_EQ(wheel().idSpin, id);
    // 1.5 + 1.4 = 2.9 seconds is just before the end, and the 0.2 below takes it to 3.1, which
    // brackets the three-second turn.
    Wait(1.4f);
    EXPECT_TRUE(wheel().isSpin) << "not yet three seconds";
    EXPECT_FALSE(wheel().EFFocusSpin->activeSelf());
    Wait(0.2f);
    EXPECT_FALSE(wheel().isSpin);
    EXPECT_TRUE(wheel().EFFocusSpin->activeSelf());
    float end = std::fmod(Angle() + 360.0f, 360.0f);
    float want = std::fmod(static_cast<float>(id) * 45.0f, 360.0f);
    // Wraps the difference into -180 to 180, so angles on both sides of zero count as close:
    // 359.99 against 0 gives -0.01, not 359.99.
    EXPECT_NEAR(std::fmod(end - want + 540.0f, 360.0f) - 180.0f, 0, 0.05f) << id;
  }
}

TEST_F(Wheel, EachPrizeIsPaidAtTheEndOfTheTurnAndSaved) {
  Boot();
  gc().ShowNPCWheel();
  InforSpin gems = SpinUntil(typeSpin::Gem);
  // Read after SpinUntil, when the winning turn has begun but has paid nothing.
  const int before = gc().Gem;
  gc().HideNPCWheel();  // paid with the panel closed as well
  Wait(2.9f);
  EXPECT_EQ(gc().Gem, before);
  Wait(0.2f);
  EXPECT_EQ(gc().Gem, before + gems.vlSpin);
  EXPECT_EQ(store.Durable(KeySave::Gem), std::to_string(before + gems.vlSpin));

  InforSpin piece = SpinUntil(typeSpin::Equid);
  Wait(3.1f);
  const auto& owned = BackpackControl::Instance()->ListDataItemBuy;
  ASSERT_FALSE(owned.empty());
  // Earlier spins may have added pieces too, so the newest entry is compared rather than the size
  // of the list.
  EXPECT_EQ(owned.back().idItem, piece.vlSpin);
  EXPECT_EQ(owned.back().LvItem, 1);
  EXPECT_NE(store.Durable(KeySave::DataItemBuy).find("\"idItem\":" + std::to_string(piece.vlSpin)),
            std::string::npos);
}

TEST_F(Wheel, AKeyPrizeReachesTheGiftStationAtOnce) {
  StationFixture::Boot(
      [](engine::World& w, engine::GameObject& st, engine::GameObject& p) {
        AddBackpack(w, 12);
        grimward::BuildWheelStation(w, st, p);
        // The fixture's Boot takes a single panel, so the gift station's panel is made and handed
        // to GameControl by hand.
        auto& giftPanel = w.CreateEmpty("GiftPanel", p.transform().parent());
        giftPanel.transform().rect = engine::RectData{};
        giftPanel.SetActive(false);
        grimward::BuildGiftStation(w, w.CreateEmpty("GiftStation"), giftPanel);
        GameControl::Instance()->PanelNPCGift = giftPanel.ref();
      },
      &GameControl::PanelNPCWheel);
  InforSpin keys = SpinUntil(typeSpin::Key);
  Wait(3.1f);
  // SpinUntil stops at the first key prize, so no earlier one can have added to this count.
  EXPECT_EQ(Int(KeySave::KeyBox), keys.vlSpin);
  EXPECT_EQ(store.Durable(KeySave::KeyBox), std::to_string(keys.vlSpin));
  gc().ShowNPCGift();
  EXPECT_EQ(NPCGift::Instance()->txtKeyBox->text, std::to_string(keys.vlSpin));
}

TEST_F(Wheel, AWheelDestroyedMidTurnPaysNothingAndKeepsTheSpinSpent) {
  // Starting from 4 rather than 10 keeps the refill of a full wheel from hiding the spent spin.
  store.SetInt(KeySave::numSpin, 4);
  Boot();
  ASSERT_TRUE(wheel().StartSpin());
  Wait(1);
  // One second into the turn; the wait after it runs past the moment the prize would have been
  // paid.
  world->Destroy(*station);
  Wait(3);
  EXPECT_EQ(gc().Gem, 0);
  EXPECT_EQ(Int(KeySave::KeyBox), 0);
  EXPECT_TRUE(BackpackControl::Instance()->ListDataItemBuy.empty());
  EXPECT_EQ(Int(KeySave::numSpin), 3);
}

TEST_F(Wheel, EightThousandSeededSpinsLandOnEverySegmentAboutEqually) {
  Boot();
  std::array<int, 8> hits{};
  constexpr int kSpins = 8000;
  for (int i = 0; i < kSpins; ++i) {
    wheel().numSpin = 10;
    ASSERT_TRUE(wheel().StartSpin());
    hits[static_cast<std::size_t>(wheel().idSpin)] += 1;
    BackpackControl::Instance()->ListDataItemBuy.clear();  // the backpack would only grow
    Step(1, 3.0f);                                         // the whole turn in one frame
    ASSERT_FALSE(wheel().isSpin);
  }
  const double mean = kSpins / 8.0, sd = std::sqrt(kSpins * (1.0 / 8) * (7.0 / 8));
  // The mean is 1000 and sd is the square root of 875, about 29.6, so each segment must be hit
  // between 912 and 1088 times.
  for (int s = 0; s < 8; ++s) EXPECT_NEAR(hits[static_cast<std::size_t>(s)], mean, 3 * sd) << s;
}

}  // namespace
