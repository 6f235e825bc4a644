#pragma once
// Lists that scroll: before the bot taps a widget inside a scroll view's window, it drags the
// list with a finger, as a person does, until the window shows the whole widget (the backpack
// grid holds more cells than its window).

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace grimward::shop {

struct FingerDrag {
  engine::Vec2 from, to;  // screen pixels, origin bottom left
};

// The drag that brings the widget at `path` into its scroll view's window (or nearer to it,
// a window's height at most), none when it shows already or lies in no scroll view. Reads
// the places of the last layout.
std::optional<FingerDrag> DragToShow(engine::World& world, const std::string& path);

}  // namespace grimward::shop
