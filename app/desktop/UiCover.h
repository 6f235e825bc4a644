#pragma once
// What shows of a flat UI quad under opaque quads drawn after it: a software GL blends every
// pixel it is handed, also the ones a later quad paints over again (a health bar's fill over
// its back: most of the back's pixels).

#include <vector>

namespace grimward::gfx {

struct UiRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Area() const { return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0; }
};

// Appends to out the parts of r outside every cover, as rects that do not overlap: nothing
// when the covers hold all of it, r itself when none meets it.
void Uncovered(const UiRect& r, const std::vector<UiRect>& covers, std::vector<UiRect>& out);

}  // namespace grimward::gfx
