/*
 * Checks the codec that turns structs into JSON text and back through their templated Fields
 * method: the codec passes in a visitor, and the struct hands it each name with a reference to the
 * member. The tests go from encoding, through lenient decoding over default values, to refusals
 * that name the JSON path of the bad value and leave the target as it was.
 */
#include "engine/codec/Record.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;
using namespace engine::codec;

// The gap between 0 and 3 shows that the number written is the enumerator's value, not its
// position.
enum class Kind { A = 0, B = 3 };

struct Inner {
  int numDay = 0;
  bool isReward = false;
  template <class V>
  void Fields(V& v) {
    v("numDay", numDay);
    v("isReward", isReward);
  }
};

struct Outer {
  std::string name = "x";
  float speed = 0.1f;
  Kind kind = Kind::B;
  Vec3 pos{1, 2, 3};
  std::vector<Inner> items;
  // Writes no key while it is empty, so the encoded text goes from items straight to rewards.
  std::optional<int> extra;
  std::map<std::string, int> rewards;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("speed", speed);
    v("kind", kind);
    v("pos", pos);
    v("items", items);
    v("extra", extra);
    v("rewards", rewards);
  }
};

TEST(RecordCodec, EncodesInDeclarationOrderCompact) {
  EXPECT_EQ(Encode(Inner{}), R"({"numDay":0,"isReward":false})");
  Outer o;
  o.items = {{2, true}};
  o.rewards = {{"gold", 600}};
  EXPECT_EQ(Encode(o), R"({"name":"x","speed":0.1,"kind":3,"pos":{"x":1.0,"y":2.0,"z":3.0},)"
                       R"("items":[{"numDay":2,"isReward":true}],"rewards":{"gold":600}})");
}

TEST(RecordCodec, DecodeKeepsDefaultsIgnoresUnknownAndRoundTrips) {
  Outer o;
  std::string err;
  ASSERT_TRUE(Decode(R"({"speed":2.5,"unknown":[1,2],"extra":7,"items":[{"numDay":4}]})", o, err))
      << err;
  EXPECT_EQ(o.name, "x");
  EXPECT_FLOAT_EQ(o.speed, 2.5f);
  EXPECT_EQ(o.extra, 7);
  ASSERT_EQ(o.items.size(), 1u);
  EXPECT_EQ(o.items[0].numDay, 4);
  EXPECT_FALSE(o.items[0].isReward);
  Outer none;
  ASSERT_TRUE(Decode(R"({"extra":null})", none, err)) << "an optional given as null is absent";
  EXPECT_FALSE(none.extra);
  // Servers send null for numbers they do not have: the number keeps its default.
  Outer nulls;
  // Differs from the default 0.1, so a null that reset the field would show.
  nulls.speed = 3.5f;
  ASSERT_TRUE(Decode(R"({"speed":null,"kind":null,"items":[{"numDay":null}]})", nulls, err)) << err;
  EXPECT_FLOAT_EQ(nulls.speed, 3.5f);
  EXPECT_EQ(nulls.items.at(0).numDay, 0);
  EXPECT_FALSE(Decode(R"({"items":[{"isReward":null}]})", nulls, err)) << "a boolean stays strict";
  Outer back;
  ASSERT_TRUE(Decode(Encode(o), back, err)) << err;
  // The structs have no equality operator, so their encoded texts are compared.
  EXPECT_EQ(Encode(back), Encode(o));
}

TEST(RecordCodec, RejectsWrongShapesWithPath) {
  // 4294967296 is 2 to the power 32; cut down to 32 bits it would pass as 0, so it has to be
  // refused rather than wrapped.
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {"not json", "not valid JSON"},
      {R"([1,2])", "$: expected an object"},
      {R"({"name":5})", "$.name"},
      {R"({"items":{"numDay":1}})", "$.items: expected an array"},
      {R"({"items":[{"numDay":"1"}]})", "$.items[0].numDay"},
      {R"({"items":[{"numDay":1.5}]})", "$.items[0].numDay"},
      {R"({"items":[{"numDay":4294967296}]})", "$.items[0].numDay"},
      {R"({"items":[{"isReward":1}]})", "$.items[0].isReward"},
  };
  for (const auto& c : cases) {
    Outer o;
    // Differs from the default "x", so a record that was reset on failure would be noticed too.
    o.name = "kept";
    std::string err;
    EXPECT_FALSE(Decode(c.text, o, err)) << c.text;
    EXPECT_NE(err.find(c.where), std::string::npos) << c.text << " -> " << err;
    EXPECT_EQ(o.name, "kept") << "a failed decode must leave the record alone";
  }
}
}  // namespace
