#pragma once
// A baked bitmap font (printable ASCII) for labels.

#include <string>
#include <string_view>
#include <vector>

namespace grimward::gfx {

class Font {
 public:
  // Bakes the font at pixelHeight into a GL texture; ok() is false when the file is missing.
  Font(const std::string& path, float pixelHeight);
  ~Font();
  bool ok() const { return texture_ != 0; }
  unsigned texture() const { return texture_; }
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
  unsigned texture_ = 0;
  float height_ = 0;
  std::vector<Glyph> glyphs_;
};

}  // namespace grimward::gfx
