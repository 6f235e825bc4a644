#pragma once
// A baked bitmap font (printable ASCII) for labels.

#include <string>
#include <string_view>
#include <vector>

namespace grimward::gfx {

class Font {
 public:
  // Bakes the font at pixelHeight into a kAtlas x kAtlas coverage bitmap (top row first);
  // ok() is false when the file is missing.
  Font(const std::string& path, float pixelHeight);
  static constexpr int kAtlas = 512;
  bool ok() const { return !glyphs_.empty(); }
  const std::vector<unsigned char>& bitmap() const { return bitmap_; }
  float bakedHeight() const { return height_; }
  struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen, y down, at baked size
    float u0, v0, u1, v1;
    float advance;
  };
  // Glyph of a printable ASCII character ('?' for others).
  const Glyph& Get(char c) const;
  float Width(std::string_view text, float size) const;

 private:
  std::vector<unsigned char> bitmap_;
  float height_ = 0;
  std::vector<Glyph> glyphs_;
};

// The text without its zero-width characters (U+200B..U+200D, U+FEFF), which draw nothing.
std::string WithoutZeroWidth(std::string_view text);

}  // namespace grimward::gfx
