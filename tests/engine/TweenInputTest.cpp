/*
 * Advances tweens frame by frame and edits input fields by typing, pasting and setting text, then
 * checks the resulting values and callbacks. A tween moves as World::Step passes time, so the
 * tests count frames to reach a chosen moment. Input fields need no step: the text, the caret and
 * the change events are settled by the time the editing call returns. Callbacks write to locals
 * captured by reference, which the checks then read.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

namespace {
using namespace engine;

// A power of two is exact in binary, so frame times add up without rounding: 16 frames are exactly
// 0.25 seconds and 64 are exactly one.
constexpr float kDt = 1.0f / 64.0f;

TEST(Tweens, RelativeTurnGoesTheLongWayAndCompletesWhileHidden) {
  World world;
  GameObject& panel = world.CreateEmpty("PanelSpin");
  GameObject& wheel = world.CreateEmpty("Wheel", &panel.transform());
  Tweens& tweens = Tweens::Of(world);
  int paid = 0;
  float maxZ = 0;
  // The turn is 855 degrees over 3 seconds: two full circles and 135 degrees more, which is the
  // angle left at the end.
  tweens.LocalRotateBy(wheel.transform(), {0, 0, 3 * 45 + 720}, 3, Ease::OutQuad, [&] { ++paid; });
  // After one of three seconds out-quad has covered 1 - (2/3)^2 = 5/9 of the way, about 475
  // degrees. A frame turns the wheel by less than 9 degrees, so at least one read falls between
  // 300 and 360.
  for (int i = 0; i < 64; ++i) {
    world.Step(kDt);
    maxZ = std::max(maxZ, wheel.transform().localEulerAngles().z);
  }
  EXPECT_GT(maxZ, 300) << "numeric Euler: passes through every angle, not the short way";
  panel.SetActive(false);  // closed mid-spin
  // Three more seconds make four in all, well past the end. The wheel's hidden parent must not
  // pause the tween, and the completion must not run again in the spare frames.
  for (int i = 0; i < 192; ++i) world.Step(kDt);
  EXPECT_EQ(paid, 1);
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 135, 1e-2);
  EXPECT_FALSE(tweens.IsTweening(wheel.transform()));
}

TEST(Tweens, ScaleWithDelayAndBackEasingKillAndDestroyDropCompletion) {
  World world;
  GameObject& tip = world.CreateEmpty("Tip");
  tip.transform().set_localScale({1, 0, 1});
  Tweens& tweens = Tweens::Of(world);
  bool shown = false;
  // Grows axis 1, which is y, to 1 in 0.25 seconds after a delay of 0.5.
  tweens.ScaleAxis(tip.transform(), 1, 1, 0.25f, 0.5f, Ease::OutBack, [&] { shown = true; });
  // These 32 frames use up exactly the delay, so y must still be the untouched 0.
  for (int i = 0; i < 32; ++i) world.Step(kDt);
  EXPECT_EQ(tip.transform().localScale().y, 0) << "still in its delay";
  float peak = 0;
  for (int i = 0; i < 16; ++i) {
    world.Step(kDt);
    peak = std::max(peak, tip.transform().localScale().y);
  }
  EXPECT_TRUE(shown);
  EXPECT_GT(peak, 1.0f) << "out-back overshoots";
  // The overshoot is gone by the last frame: the tween finishes on its target value.
  EXPECT_FLOAT_EQ(tip.transform().localScale().y, 1);

  bool never = false;
  tweens.ScaleAxis(tip.transform(), 1, 0, 0.2f, 0, Ease::InBack, [&] { never = true; });
  // Returns how many tweens it dropped. The finished one above no longer counts, so the answer is
  // 1.
  EXPECT_EQ(tweens.Kill(tip.transform()), 1);
  GameObject& other = world.CreateEmpty("Other");
  tweens.ScaleAxis(other.transform(), 0, 2, 0.2f, 0, Ease::Linear, [&] { never = true; });
  world.Destroy(other);
  // Half a second is longer than both 0.2 second tweens, so either completion would have run by
  // now had it survived.
  for (int i = 0; i < 32; ++i) world.Step(kDt);
  EXPECT_FALSE(never);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(InputFields, FilterLimitCaretAndReentrantReformatting) {
  World world;
  auto& field = world.CreateEmpty("CardNumber").AddComponent<InputField>();
  field.characterLimit = 9;
  // The returned character is what goes in, which lets a filter change it; 0 drops it.
  field.onValidateInput = [](const std::string&, int, char c) -> char {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');  // mapped
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ? c : 0;    // others rejected
  };
  std::vector<std::string> seen;
  // Groups of four separated by a space, set from inside the change event.
  field.onValueChanged.Add([&](const std::string& t) {
    // Recorded before the reformatting below, so the raw text comes ahead of the grouped text from
    // the nested event.
    seen.push_back(t);
    std::string digits, out;
    // Old spaces go first, so grouping an already grouped text gives the same text again. The
    // recursion ends because of this.
    for (char c : t)
      if (c != ' ') digits += c;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i && i % 4 == 0) out += ' ';
      out += digits[i];
    }
    // Fires this listener again when the text differs: "1234AB" becomes "1234 AB", and the nested
    // call sets "1234 AB" once more, which fires nothing.
    field.set_text(out);
    // The added space makes the text longer, so the caret is moved to the end for the next
    // character to be appended.
    field.set_caretPosition(static_cast<int>(out.size()));
  });
  field.Paste("12#34ab");
  EXPECT_EQ(field.text(), "1234 AB");
  EXPECT_EQ(field.caretPosition(), 7);
  EXPECT_EQ(seen, (std::vector<std::string>{"1234AB", "1234 AB"}));
  field.Type('5');
  field.Type('6');
  // The space counts toward the limit: "1234 AB56" already has 9 characters.
  field.Type('7');  // over the limit of 9
  EXPECT_EQ(field.text(), "1234 AB56");
  seen.clear();
  field.set_text("1234 AB56");
  EXPECT_TRUE(seen.empty()) << "setting the same text fires nothing";

  auto& year = world.CreateEmpty("Year").AddComponent<InputField>();
  year.contentType = InputField::Content::Integer;
  // A minus is accepted only in front, so the second one is dropped along with the letter.
  year.Paste("-2a0-26");
  EXPECT_EQ(year.text(), "-2026");
}
}  // namespace

namespace {
using namespace engine;

// Nothing goes in: the text stays and no change event fires.
TEST(InputFields, RefusedCharactersChangeNothingAndFireNoEvent) {
  // A limit of 0 means no limit: the last row takes ten digits with it.
  struct Case {
    const char* what;
    InputField::Content content;
    int limit;
    bool interactable, active;
    std::string start, typed, text;
  } cases[] = {
      {"the filter rejects", InputField::Content::Standard, 0, true, true, "ab", "#", "ab"},
      {"a letter in a number", InputField::Content::Integer, 0, true, true, "12", "a", "12"},
      {"a second sign", InputField::Content::Integer, 0, true, true, "-1", "-", "-1"},
      {"at the limit", InputField::Content::Standard, 2, true, true, "ab", "c", "ab"},
      {"not interactable", InputField::Content::Standard, 0, false, true, "ab", "c", "ab"},
      {"hidden", InputField::Content::Standard, 0, true, false, "ab", "c", "ab"},
      {"every digit is a number", InputField::Content::Integer, 0, true, true, "", "0123456789",
       "0123456789"},
  };
  for (auto& c : cases) {
    for (bool paste : {false, true}) {
      World world;
      GameObject& go = world.CreateEmpty("Field");
      auto& field = go.AddComponent<InputField>();
      field.contentType = c.content;
      field.characterLimit = c.limit;
      // Lets everything but '#' through, so the letter and the second sign have to be refused by
      // the content type.
      field.onValidateInput = [](const std::string&, int, char ch) -> char {
        return ch == '#' ? 0 : ch;
      };
      field.set_text(c.start);
      field.set_caretPosition(static_cast<int>(c.start.size()));
      field.interactable = c.interactable;
      go.SetActive(c.active);
      int changes = 0;
      // Added after the starting text is set, so that change isn't counted.
      field.onValueChanged.Add([&](const std::string&) { ++changes; });
      if (paste) {
        field.Paste(c.typed);
      } else {
        for (char ch : c.typed) field.Type(ch);
      }
      EXPECT_EQ(field.text(), c.text) << c.what << (paste ? " (pasted)" : " (typed)");
      // A paste reports once for the whole text, typing once per accepted character: the digits
      // row expects 1 event pasted and 10 typed.
      int expected = c.text == c.start ? 0 : paste ? 1 : static_cast<int>(c.typed.size());
      EXPECT_EQ(changes, expected) << c.what << (paste ? " (pasted)" : " (typed)");
    }
  }
}

TEST(InputFields, ShorterTextPullsTheCaretBackSoTypingAppends) {
  World world;
  auto& field = world.CreateEmpty("Email").AddComponent<InputField>();
  field.set_text("someone@example.com");
  // 19 is the length of this text, so the caret stands at its end and is far out of range for the
  // two characters set next.
  field.set_caretPosition(19);
  field.set_text("ab");
  EXPECT_EQ(field.caretPosition(), 2);
  field.Type('c');
  EXPECT_EQ(field.text(), "abc");
}
}  // namespace
