#pragma once
// Small builders for panel widgets placed as they are made: a position in the parent
// (centre origin, y up), a size, and what the widget shows.

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace grimward::kit {

inline constexpr engine::Color kCell{0.16f, 0.18f, 0.24f, 1};
inline constexpr engine::Color kInset{0.11f, 0.12f, 0.16f, 1};

engine::GameObject& Widget(engine::World& w, engine::GameObject& parent, const std::string& name,
                           engine::Vec2 at, engine::Vec2 size, bool active = true);
engine::Label& Text(engine::World& w, engine::GameObject& parent, const std::string& name,
                    engine::Vec2 at, engine::Vec2 size, int fontSize, const std::string& text = {});
// A picture that takes no presses.
engine::Image& Picture(engine::World& w, engine::GameObject& parent, const std::string& name,
                       engine::Vec2 at, engine::Vec2 size, const std::string& sprite,
                       engine::Color color = engine::Color::white());
// A button with a caption on a cell-coloured background.
engine::Button& Tap(engine::World& w, engine::GameObject& parent, const std::string& name,
                    engine::Vec2 at, engine::Vec2 size, const std::string& caption);

// A list in a window that scrolls (drag, wheel, keys) once its rows outgrow it: the window at
// `at` of `size`, its content (named `contentName`) a grid of `columns` cells. Returns the
// content, where the rows or cells go.
engine::GameObject& ScrollList(engine::World& w, engine::GameObject& parent,
                               const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               int columns, engine::Vec2 cell, engine::Vec2 spacing,
                               const std::string& contentName = "Content");

}  // namespace grimward::kit
