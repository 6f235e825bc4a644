#pragma once
// Parses the rich-text tags labels carry: <color=#RRGGBB> or <color=#RRGGBBAA> or a colour
// name, <size=N>, <b> and <i>, each closed by its </tag>. Unknown or broken tags are shown
// as plain text, as a player would then see them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  float size = 0;  // 0: the label's own size
  bool bold = false;
  bool italic = false;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
