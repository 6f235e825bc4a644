/*
 * Paints the icons into one RGBA atlas on the CPU, from shapes described as distance functions.
 * Layers gives an icon's coloured shapes from back to front; PaintSprites samples them at each
 * pixel of the icon's cell, turns distance into coverage and blends them in that order. Uv finds
 * the same cell again for drawing, so both must keep the same layout: the icon's number counts
 * cells along a row, then down. A new icon needs a case in Layers and a free cell in the grid.
 */
#include "app/desktop/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace grimward::gfx {

namespace {
struct Rgb {
  float r, g, b;
};

float Len(float x, float y) { return std::sqrt(x * x + y * y); }
// Signed distance to a segment, minus a half thickness.
float Segment(float px, float py, float ax, float ay, float bx, float by, float r) {
  float dx = bx - ax, dy = by - ay;
  // h is how far along the segment the nearest point lies. Clamping it to 0..1 measures from the
  // end points beyond the ends, which rounds them off. The two ends must differ, or this divides
  // by zero.
  float h = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return Len(px - ax - dx * h, py - ay - dy * h) - r;
}
// Takes a centre and half sizes. Outside a corner this gives the larger of the two axis distances,
// not the true one, so corners stay square: for half sizes of 0.5 about the origin, the point (1,
// 1) gives 0.5 and not 0.71.
float Box(float px, float py, float cx, float cy, float hx, float hy) {
  float dx = std::fabs(px - cx) - hx, dy = std::fabs(py - cy) - hy;
  return std::max(dx, dy);
}
// The shapes below combine these distances: min joins two shapes, max keeps their overlap, and
// fabs(d) - t turns an outline into a band reaching t to either side.
float Circle(float px, float py, float cx, float cy, float r) { return Len(px - cx, py - cy) - r; }

// A shape as a signed distance (negative inside) plus its colour at a point, in a cell
// spanning -1..1 with y up.
struct Layer {
  // Only the values near zero affect the edge, so a formula that is not an exact distance still
  // works; a steeper one just gives a harder edge.
  std::function<float(float, float)> dist;
  Rgb color;
};

// The order of the list matters: a later layer paints over the earlier ones.
std::vector<Layer> Layers(Icon icon) {
  const Rgb gold{0.98f, 0.78f, 0.18f}, darkGold{0.75f, 0.52f, 0.08f}, red{0.9f, 0.16f, 0.2f},
      cyan{0.3f, 0.85f, 1.0f}, white{1, 1, 1}, grey{0.7f, 0.72f, 0.78f}, steel{0.82f, 0.86f, 0.92f},
      green{0.3f, 0.85f, 0.35f}, purple{0.7f, 0.4f, 1.0f}, brown{0.55f, 0.33f, 0.15f},
      blue{0.3f, 0.5f, 0.95f};
  switch (icon) {
    case Icon::Coin:
      // The smaller gold disc leaves a dark rim 0.19 wide.
      return {{[](float x, float y) { return Circle(x, y, 0, 0, 0.85f); }, darkGold},
              {[](float x, float y) { return Circle(x, y, 0, 0, 0.66f); }, gold},
              {[](float x, float y) { return Box(x, y, 0, 0, 0.12f, 0.38f); }, darkGold}};
    case Icon::Gem:
      return {
          {[](float x, float y) { return std::fabs(x) * 0.9f + std::fabs(y + 0.1f) - 0.8f; }, cyan},
          {[](float x, float y) { return std::fabs(x + 0.2f) + std::fabs(y - 0.2f) - 0.25f; },
           white}};
    case Icon::Key:
      return {{[](float x, float y) {
                 // The bow is a band between radii 0.2 and 0.44, open in the middle; the shaft and
                 // the bit are joined to it.
                 return std::min(std::fabs(Circle(x, y, -0.45f, 0.3f, 0.32f)) - 0.12f,
                                 std::min(Segment(x, y, -0.2f, 0.05f, 0.75f, -0.7f, 0.11f),
                                          Segment(x, y, 0.45f, -0.45f, 0.62f, -0.25f, 0.1f)));
               },
               gold}};
    case Icon::Heart:
      return {{[](float x, float y) {
                 float a = Circle(x, y, -0.38f, 0.25f, 0.42f),
                       b = Circle(x, y, 0.38f, 0.25f, 0.42f);
                 // A wedge that narrows downwards to a tip near y = -0.98. The max below cuts it
                 // off at y = 0.3, where the two circles form the lobes.
                 float v = std::fabs(x) * 0.95f + (0.75f - y) * 0.55f - 0.95f;
                 return std::min(std::min(a, b), std::max(v, y - 0.3f));
               },
               red}};
    case Icon::Star:
      return {{[](float x, float y) {
                 // With x and y swapped the angle is measured from straight up, so one of the five
                 // points faces upwards. k runs from 0.15 to 0.85, which puts the edge between
                 // radius 0.425 and 0.775.
                 float a = std::atan2(x, y), r = Len(x, y);
                 float k = 0.5f + 0.35f * std::cos(5 * a);
                 return r - 0.35f - 0.5f * k;
               },
               gold}};
    case Icon::Gift:
      return {{[](float x, float y) { return Box(x, y, 0, -0.15f, 0.75f, 0.6f); }, red},
              {[](float x, float y) {
                 return std::min(Box(x, y, 0, -0.15f, 0.13f, 0.6f),
                                 Box(x, y, 0, 0.2f, 0.8f, 0.12f));
               },
               gold}};
    case Icon::Wheel:
      return {{[](float x, float y) { return Circle(x, y, 0, 0, 0.85f); }, gold},
              {[](float x, float y) {
                 float a = std::atan2(y, x);
                 // The sine is negative in four of eight equal sectors, so red fills those and the
                 // gold disc shows through the other four.
                 return std::max(Circle(x, y, 0, 0, 0.7f), std::sin(4 * a) * 0.3f);
               },
               red},
              {[](float x, float y) { return Circle(x, y, 0, 0, 0.15f); }, white}};
    case Icon::Sword:
      return {{[](float x, float y) { return Segment(x, y, -0.55f, -0.55f, 0.65f, 0.65f, 0.12f); },
               steel},
              {[](float x, float y) { return Segment(x, y, -0.6f, -0.2f, -0.2f, -0.6f, 0.09f); },
               brown}};
    case Icon::Shield:
      return {{[](float x, float y) {
                 // The second term keeps |x| below y + 0.85, which slants the lower corners: the
                 // half width shrinks from 0.7 at y = -0.15 to 0.45 at the bottom, y = -0.4.
                 return std::max(Box(x, y, 0, 0.2f, 0.7f, 0.6f),
                                 std::fabs(x) * 0.8f - (y + 0.85f) * 0.8f);
               },
               blue},
              {[](float x, float y) { return Box(x, y, 0, 0.1f, 0.08f, 0.55f); }, steel}};
    case Icon::Dragon:
      return {{[](float x, float y) { return Circle(x, y, 0, -0.1f, 0.45f); }, green},
              {[](float x, float y) {
                 return std::min(Segment(x, y, -0.2f, 0.1f, -0.85f, 0.6f, 0.12f),
                                 Segment(x, y, 0.2f, 0.1f, 0.85f, 0.6f, 0.12f));
               },
               green},
              {[](float x, float y) {
                 return std::min(Circle(x, y, -0.15f, 0.0f, 0.08f),
                                 Circle(x, y, 0.15f, 0.0f, 0.08f));
               },
               gold}};
    case Icon::Eye:
      return {
          {[](float x, float y) {
             // The overlap of two unit circles moved up and down by 0.55 is a lens, 0.45 high and
             // about 0.84 wide from its centre.
             return std::max(Circle(x, y, 0, 0.55f, 1.0f), Circle(x, y, 0, -0.55f, 1.0f));
           },
           white},
          {[](float x, float y) { return Circle(x, y, 0, 0, 0.3f); }, purple},
          {[](float x, float y) { return Circle(x, y, 0, 0, 0.12f); }, Rgb{0.05f, 0.05f, 0.1f}}};
    case Icon::Soul:
      return {{[](float x, float y) {
                 // The factor 0.409 makes the flame's half width 0.409 * 1.1 = 0.45 at its base, y
                 // = -0.25, so it meets the circle's radius without a step.
                 float flame =
                     std::max(std::fabs(x) - 0.409f * (0.85f - y), std::max(y - 0.85f, -0.25f - y));
                 return std::min(Circle(x, y, 0, -0.3f, 0.45f), flame);
               },
               purple}};
    case Icon::Hero:
      return {
          {[](float x, float y) { return Circle(x, y, 0, 0.4f, 0.32f); }, Rgb{0.95f, 0.8f, 0.65f}},
          {[](float x, float y) { return Box(x, y, 0, -0.45f, 0.55f, 0.4f); }, blue}};
    case Icon::Gear:
      return {{[](float x, float y) {
                 float a = std::atan2(y, x);
                 // Eight teeth reach 0.85 and the gaps between them 0.68. The second term of the
                 // max cuts a hole of radius 0.25, which stays transparent.
                 float teeth = std::cos(8 * a) > 0 ? 0.85f : 0.68f;
                 return std::max(Len(x, y) - teeth, 0.25f - Len(x, y));
               },
               grey}};
    case Icon::Check:
      return {{[](float x, float y) {
                 return std::min(Segment(x, y, -0.6f, 0.0f, -0.15f, -0.5f, 0.14f),
                                 Segment(x, y, -0.15f, -0.5f, 0.65f, 0.55f, 0.14f));
               },
               green}};
    case Icon::Lock:
      // The body comes second so that it hides the lower part of the shackle's ring.
      return {
          {[](float x, float y) { return std::fabs(Circle(x, y, 0, 0.25f, 0.38f)) - 0.1f; }, grey},
          {[](float x, float y) { return Box(x, y, 0, -0.35f, 0.6f, 0.45f); }, gold}};
    case Icon::Ring:
      return {{[](float x, float y) { return std::fabs(Circle(x, y, 0, 0, 0.82f)) - 0.1f; }, white},
              {[](float x, float y) { return Circle(x, y, 0, 0, 0.7f); }, Rgb{0.2f, 0.22f, 0.3f}}};
    case Icon::Disc:
      return {{[](float x, float y) { return Circle(x, y, 0, 0, 0.85f); }, white},
              {[](float x, float y) { return Circle(x, y, 0, 0, 0.6f); }, grey}};
    case Icon::Skull: {
      const Rgb bone{0.95f, 0.93f, 0.86f}, dark{0.12f, 0.05f, 0.08f};
      return {{[](float x, float y) {
                 return std::min(Circle(x, y, 0, 0.15f, 0.66f), Box(x, y, 0, -0.5f, 0.36f, 0.3f));
               },
               bone},
              {[](float x, float y) {
                 return std::min(Circle(x, y, -0.27f, 0.1f, 0.18f),
                                 Circle(x, y, 0.27f, 0.1f, 0.18f));
               },
               dark},
              {[](float x, float y) {
                 // A small triangle with its flat base at y = -0.34 and its tip near y = -0.18.
                 return std::max(std::fabs(x) * 1.6f + (y + 0.34f) * 0.9f - 0.14f, -0.34f - y);
               },
               dark},
              {[](float x, float y) {
                 return std::min(std::min(Box(x, y, -0.18f, -0.62f, 0.035f, 0.14f),
                                          Box(x, y, 0, -0.62f, 0.035f, 0.14f)),
                                 Box(x, y, 0.18f, -0.62f, 0.035f, 0.14f));
               },
               dark}};
    }
    case Icon::Gun:
      return {
          {[](float x, float y) {
             return std::min(Box(x, y, 0.05f, 0.25f, 0.7f, 0.16f),
                             Segment(x, y, -0.4f, 0.1f, -0.55f, -0.6f, 0.16f));
           },
           steel},
          {[](float x, float y) { return Box(x, y, 0.72f, 0.25f, 0.08f, 0.1f); }, darkGold},
          {[](float x, float y) { return Segment(x, y, -0.42f, -0.05f, -0.53f, -0.55f, 0.07f); },
           brown}};
    case Icon::Book:
      return {{[](float x, float y) { return Box(x, y, 0, 0, 0.6f, 0.78f); }, red},
              {[](float x, float y) { return Box(x, y, 0.08f, 0, 0.44f, 0.66f); },
               Rgb{0.96f, 0.92f, 0.8f}},
              {[](float x, float y) { return Box(x, y, -0.5f, 0, 0.1f, 0.78f); },
               Rgb{0.55f, 0.08f, 0.1f}},
              {[](float x, float y) { return Circle(x, y, 0.08f, 0.1f, 0.2f); }, gold}};
    case Icon::Bottle:
      // The liquid's circle is 0.1 smaller than the glass, leaving a rim, and its max with y + 0.2
      // gives it a level surface at y = -0.2.
      return {{[](float x, float y) {
                 return std::min(Circle(x, y, 0, -0.3f, 0.55f), Box(x, y, 0, 0.4f, 0.18f, 0.3f));
               },
               Rgb{0.85f, 0.9f, 0.95f}},
              {[](float x, float y) { return std::max(Circle(x, y, 0, -0.3f, 0.45f), y + 0.2f); },
               green},
              {[](float x, float y) { return Box(x, y, 0, 0.75f, 0.22f, 0.08f); }, brown}};
    case Icon::Jewel:
      return {
          {[](float x, float y) { return std::fabs(Circle(x, y, 0, -0.2f, 0.5f)) - 0.12f; }, gold},
          {[](float x, float y) { return std::fabs(x) + std::fabs(y - 0.45f) - 0.32f; }, cyan}};
    case Icon::Cloak:
      return {{[](float x, float y) {
                 // The half width grows downwards, from about 0.2 at the top to 0.925 at the hem.
                 return std::max(std::fabs(x) - 0.25f - 0.45f * (0.7f - y), std::fabs(y) - 0.8f);
               },
               purple},
              {[](float x, float y) { return Circle(x, y, 0, 0.72f, 0.18f); }, gold}};
    case Icon::Boot:
      return {{[](float x, float y) {
                 return std::min(Box(x, y, -0.2f, 0.2f, 0.25f, 0.6f),
                                 Box(x, y, 0.1f, -0.55f, 0.55f, 0.22f));
               },
               brown},
              {[](float x, float y) {
                 return std::min(Segment(x, y, 0.25f, 0.5f, 0.8f, 0.75f, 0.07f),
                                 Segment(x, y, 0.25f, 0.25f, 0.85f, 0.4f, 0.07f));
               },
               white}};
    case Icon::None:
    case Icon::Count:
      break;
  }
  // No layers: the cell of such an icon stays fully transparent.
  return {};
}
}  // namespace

// A negative icon falls back to cell 0, but nothing limits the upper end. Icon 10 is column 2, row
// 1, so u runs from 128 / 512 = 0.25 to 0.375 and v from 64 / 256 = 0.25 to 0.5.
void SpriteAtlas::Uv(Icon icon, float& u0, float& v0, float& u1, float& v1) {
  int i = std::max(0, static_cast<int>(icon));
  int col = i % kColumns, row = i / kColumns;
  u0 = static_cast<float>(col * kCell) / kWidth;
  u1 = static_cast<float>((col + 1) * kCell) / kWidth;
  v0 = static_cast<float>(row * kCell) / kHeight;
  v1 = static_cast<float>((row + 1) * kCell) / kHeight;
}

SpriteAtlas PaintSprites() {
  SpriteAtlas atlas;
  // Zero means transparent, which is what the cells past the last icon keep.
  atlas.rgba.assign(static_cast<std::size_t>(SpriteAtlas::kWidth * SpriteAtlas::kHeight * 4), 0);
  const int cell = SpriteAtlas::kCell;
  const float px = 2.0f / static_cast<float>(cell);  // one pixel in cell units, for smooth edges
  // Icon::Count must not exceed kColumns * kRows = 32, or the writes below run past the buffer.
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    // Built once per cell, not per pixel, as each call creates the function objects anew.
    auto layers = Layers(static_cast<Icon>(i));
    int ox = (i % SpriteAtlas::kColumns) * cell, oy = (i / SpriteAtlas::kColumns) * cell;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        // Samples at the pixel's centre: the 64 columns run from -0.984 to 0.984.
        float cx = (static_cast<float>(x) + 0.5f) * px - 1;
        // Rows are stored top first while the shapes have y up, hence the flip.
        float cy = 1 - (static_cast<float>(y) + 0.5f) * px;
        float r = 0, g = 0, b = 0, a = 0;
        for (const Layer& l : layers) {
          // Coverage fades over one pixel centred on the outline: 0.5 on it, 1 from half a pixel
          // inside, 0 from half a pixel outside.
          float cover = std::clamp(0.5f - l.dist(cx, cy) / px, 0.0f, 1.0f);
          // Each layer goes over what is there. Colour and alpha must be scaled by the same
          // factors, or the division by a below would not give the colour back.
          r = r * (1 - cover) + l.color.r * cover;
          g = g * (1 - cover) + l.color.g * cover;
          b = b * (1 - cover) + l.color.b * cover;
          a = a * (1 - cover) + cover;
        }
        std::size_t at = (static_cast<std::size_t>(oy + y) * SpriteAtlas::kWidth +
                          static_cast<std::size_t>(ox + x)) *
                         4;
        // Expects 0..1; anything outside would wrap in the cast to a byte.
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
        // r, g, b are premultiplied by coverage; stored straight.
        float k = a > 0 ? 1 / a : 0;
        // Dividing by alpha keeps soft edges from darkening: a single layer with red 0.9 and
        // coverage 0.25 sums to 0.225, and 0.225 / 0.25 restores 0.9. The clamp catches a quotient
        // that rounding pushes above 1.
        atlas.rgba[at] = byte(std::clamp(r * k, 0.0f, 1.0f));
        atlas.rgba[at + 1] = byte(std::clamp(g * k, 0.0f, 1.0f));
        atlas.rgba[at + 2] = byte(std::clamp(b * k, 0.0f, 1.0f));
        atlas.rgba[at + 3] = byte(a);
      }
  }
  return atlas;
}

}  // namespace grimward::gfx
