// The piece lists' direct reader takes only the encoder's own text, and on every text it gives
// what the general list decoder gives.
#include <gtest/gtest.h>

#include "game/foundation/SavedJson.h"
#include "game/progression/PiecesForm.h"

namespace {

using Pieces = std::vector<ReadDataItem>;

// Five pieces with differing levels and both ends of the int range, so the reader meets a sign and
// the longest numbers.
Pieces Sample() {
  Pieces out;
  for (int i = 0; i < 5; ++i) {
    ReadDataItem p;
    p.idItem = i;
    p.LvItem = 1 + i * 7;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal.
    p.Damage = i == 3 ? -2147483647 - 1 : 20 * i;
    p.Health = i == 4 ? 2147483647 : 100;
    p.CritRate = i;
    p.typeIT = i % 6;
    out.push_back(p);
  }
  return out;
}

// Decode must give the same answer whichever path reads the text, so each case is one small change
// to the encoder's output.
TEST(PiecesForm, ReadsTheEncodersTextDirectlyAndAgreesWithTheListDecoderOnAnyText) {
  const std::string good = backpack::PiecesForm::Encode(Sample());
  Pieces direct;
  ASSERT_TRUE(backpack::ReadEncodedPieces(good, direct));
  EXPECT_EQ(direct, Sample());
  Pieces none;
  EXPECT_TRUE(backpack::ReadEncodedPieces("{\"Items\":[]}", none));
  EXPECT_TRUE(none.empty());
  auto with = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    // Changes the first match only. The text must occur, since replace throws when find returns
    // npos.
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    const char* what;
    std::string text;
    bool direct;  // the direct path takes it
  };
  const Case cases[] = {
      {"the encoder's text", good, true},
      {"spaces", with("\"LvItem\":1,", "\"LvItem\": 1 ,"), false},
      {"members reordered", with("{\"idItem\":0,\"LvItem\":1,", "{\"LvItem\":1,\"idItem\":0,"),
       false},
      {"a member missing", with("\"LvItem\":1,", ""), false},
      {"an extra member", with("\"typeIT\":0}", "\"typeIT\":0,\"x\":1}"), false},
      {"minus zero", with("\"Dodge\":0,", "\"Dodge\":-0,"), false},
      {"leading zero", with("\"Dodge\":0,", "\"Dodge\":07,"), false},
      {"past the int range", with("\"Health\":2147483647", "\"Health\":2147483648"), false},
      {"a fraction", with("\"Dodge\":0,", "\"Dodge\":0.5,"), false},
      {"a string", with("\"Dodge\":0,", "\"Dodge\":\"0\","), false},
      {"cut short", good.substr(0, good.size() - 3), false},
      {"trailing text", good + " ", false},
      {"a trailing comma", with("]}", ",]}"), false},
      {"not a list", "[1,2]", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    Pieces a, b;
    std::string ea, eb;
    EXPECT_EQ(backpack::ReadEncodedPieces(c.text, a), c.direct) << c.what;
    // The list may still hold pieces from the direct read above, so Decode has to replace them:
    // the first case must end with five pieces, not ten.
    bool fast = backpack::PiecesForm::Decode(c.text, a, ea);
    bool general = saved::ListForm<ReadDataItem>::Decode(c.text, b, eb);
    EXPECT_EQ(fast, general) << c.what;
    // Compared after a refusal too, so both decoders must leave the same list behind.
    EXPECT_EQ(a, b) << c.what;
  }
}

}  // namespace
