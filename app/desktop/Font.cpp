/*
 * Bakes a TrueType file into one coverage bitmap and a table of glyph boxes, from which text is
 * measured at any size. The table is filled once, in the constructor, and stays empty when the
 * file yields no bytes, so check ok() before Get or Width. The text filter at the end works on raw
 * UTF-8 bytes and uses no font.
 */
#include "app/desktop/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/services/Log.h"

namespace grimward::gfx {

namespace {
[[maybe_unused]] constexpr int kAtlas = Font::kAtlas;  // only in constant expressions
constexpr int kFirst = 32, kCount = 95;
}  // namespace

Font::Font(const std::string& path, float pixelHeight) : height_(pixelHeight) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  if (ttf.empty()) {
    engine::Log().Error("font not found: {}", path);
    return;
  }
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(kAtlas * kAtlas));
  std::vector<stbtt_bakedchar> baked(kCount);
  // Zero or less means not every character was baked; the rest keep zeroed entries, with no size
  // and no advance, and ok() still holds.
  if (stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, bitmap.data(), kAtlas, kAtlas, kFirst,
                           kCount, baked.data()) <= 0) {
    engine::Log().Warning("font atlas too small for {} px", pixelHeight);
  }
  for (auto& b : baked) {
    glyphs_.push_back({b.xoff, b.yoff, b.xoff + static_cast<float>(b.x1 - b.x0),
                       b.yoff + static_cast<float>(b.y1 - b.y0), b.x0 / float(kAtlas),
                       b.y0 / float(kAtlas), b.x1 / float(kAtlas), b.y1 / float(kAtlas),
                       b.xadvance});
  }
  bitmap_ = std::move(bitmap);
}

const Font::Glyph& Font::Get(char c) const {
  // 'A' is 65, so slot 33; a newline (10) gives -22 and a byte above 127 lands past the end, and
  // both become '?'.
  int i = static_cast<unsigned char>(c) - kFirst;
  if (i < 0 || i >= kCount) i = '?' - kFirst;
  return glyphs_[static_cast<std::size_t>(i)];
}

float Font::Width(std::string_view text, float size) const {
  float w = 0;
  for (char c : text) w += Get(c).advance;
  // Advances are in baked pixels: 30 of them from a font baked at 40 become 15 at size 20.
  return w * size / height_;
}

std::string WithoutZeroWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // U+200B..U+200D are E2 80 8B..8D; U+FEFF is EF BB BF.
    if (i + 2 < text.size() && text[i] == '\xE2' && text[i + 1] == '\x80' &&
        text[i + 2] >= '\x8B' && text[i + 2] <= '\x8D') {
      // Two here and one from the loop step over all three bytes.
      i += 2;
      continue;
    }
    if (i + 2 < text.size() && text.substr(i, 3) == "\xEF\xBB\xBF") {
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace grimward::gfx
