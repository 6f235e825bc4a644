// The text encoder writes what the tree form would dump, for every field type.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/codec/Record.h"

namespace {
using namespace engine;
using namespace engine::codec;

enum class Kind : std::int32_t { A = -2, B = 7 };

struct Leaf {
  std::optional<std::string> note;
  template <class V>
  void Fields(V& v) {
    v("note", note);
  }
};

struct Everything {
  bool flag = true;
  Kind kind = Kind::A;
  // The three integers sit at the ends of their types. ubig lies above the signed 64-bit range,
  // and writing it as signed would give -1.
  std::int32_t small = std::numeric_limits<std::int32_t>::min();
  std::int64_t big = std::numeric_limits<std::int64_t>::max();
  std::uint64_t ubig = std::numeric_limits<std::uint64_t>::max();
  float f = 0.1f;
  double d = 1.0 / 3.0;
  float whole = 2.0f;
  // JSON has no literal for infinity or NaN; the tree's dump writes null for both, and the text
  // has to match.
  float inf = std::numeric_limits<float>::infinity();
  double nan = std::nan("");
  std::string text = "plain";
  // Mixes a quote, a backslash and control characters that JSON must escape with a slash and 0x7f
  // that it need not, and a two-byte UTF-8 letter.
  std::string tricky = "q\"b\\s/\n\t\x01 caf\xc3\xa9 \x7f";
  Vec3 pos{-1.5f, 0, 1e-7f};
  std::vector<Leaf> leaves{Leaf{}, Leaf{"x"}};
  std::map<std::string, std::vector<int>> byName{{"b\"", {1, 2}}, {"a", {}}};
  std::optional<int> none;
  std::optional<int> some = 4;
  // Unlike an absent field, an empty element holds a position: dropping it would move the 3 to the
  // front.
  std::vector<std::optional<int>> holes{std::nullopt, 3};
  Leaf empty;
  template <class V>
  void Fields(V& v) {
    v("flag", flag);
    v("kind", kind);
    v("small", small);
    v("big", big);
    v("ubig", ubig);
    v("f", f);
    v("d", d);
    v("whole", whole);
    v("inf", inf);
    v("nan", nan);
    v("text", text);
    v("tricky", tricky);
    v("pos", pos);
    v("leaves", leaves);
    v("byName", byName);
    v("none", none);
    v("some", some);
    v("holes", holes);
    v("empty", empty);
  }
};

TEST(RecordText, MatchesTheTreeDumpInBothFlavours) {
  Everything e;
  EXPECT_EQ(Encode(e), ToJson<SaveJson>(e).dump());
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((Encode<Everything, MessageJson>(e)), ToJson<MessageJson>(e).dump());
  EXPECT_EQ(Encode(std::vector<int>{}), "[]");
  EXPECT_EQ(Encode(Leaf{}), "{}");
}

TEST(RecordText, BytesThatAreNotUtf8AreReplacedInsteadOfThrowing) {
  // Error texts quote server bodies, which need not be UTF-8.
  Leaf bad{
      "a\xff\xc3"
      "b"};
  // 0xff is never valid UTF-8, and 0xc3 needs a second byte that the b is not, so each becomes its
  // own U+FFFD, the bytes ef bf bd, and the b stays. The literals are split so that the b is not
  // read as part of the hex escape.
  EXPECT_EQ(Encode(bad),
            "{\"note\":\"a\xef\xbf\xbd\xef\xbf\xbd"
            "b\"}");
  EXPECT_EQ((Encode<Leaf, MessageJson>(bad)), Encode(bad));
}

}  // namespace
