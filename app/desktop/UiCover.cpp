#include "app/desktop/UiCover.h"

#include <algorithm>

namespace grimward::gfx {

namespace {
void Keep(std::vector<UiRect>& out, UiRect r) {
  if (r.Area() > 0) out.push_back(r);
}
}  // namespace

void Uncovered(const UiRect& r, const std::vector<UiRect>& covers, std::vector<UiRect>& out) {
  const std::size_t first = out.size();
  Keep(out, r);
  for (const UiRect& c : covers) {
    // Each piece so far that meets the cover gives way to what of it lies beside the cover:
    // a full-height strip left and right, and the rest of the width below and above.
    const std::size_t end = out.size();
    for (std::size_t i = first; i < end; ++i) {
      const UiRect p = out[i];
      if (c.x0 >= p.x1 || c.x1 <= p.x0 || c.y0 >= p.y1 || c.y1 <= p.y0) continue;
      const float mx0 = std::max(p.x0, c.x0), mx1 = std::min(p.x1, c.x1);
      out[i].x1 = out[i].x0;  // emptied; dropped below
      Keep(out, {p.x0, p.y0, c.x0, p.y1});
      Keep(out, {c.x1, p.y0, p.x1, p.y1});
      Keep(out, {mx0, p.y0, mx1, c.y0});
      Keep(out, {mx0, c.y1, mx1, p.y1});
    }
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [](const UiRect& p) { return p.Area() <= 0; }),
              out.end());
  }
}

}  // namespace grimward::gfx
