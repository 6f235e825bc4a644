#pragma once
// The saved piece lists' text ("DataItemBuy", "DataItemUsed"): the list codec's form. Reading
// takes a direct path through the exact text the encoder writes, so a backpack of hundreds of
// pieces loads in a fraction of the general decoder's time; any other text (spaces, another
// member order, a missing member, a number out of range, broken JSON) goes through the general
// decoder, so both paths give the same list, or the same refusal.

#include <string>
#include <string_view>
#include <vector>

#include "game/progression/ReadDataItem.h"

namespace backpack {

struct PiecesForm {
  static std::string Encode(const std::vector<ReadDataItem>& list);
  static bool Decode(std::string_view text, std::vector<ReadDataItem>& list, std::string& error);
};

// The direct path alone: false (list untouched) when the text is not the encoder's own form.
bool ReadEncodedPieces(std::string_view text, std::vector<ReadDataItem>& list);

}  // namespace backpack
