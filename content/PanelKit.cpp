/*
 * Builds panel widgets from one base: Widget makes the placed and sized object, and the other
 * builders add components to it and return the one a caller is likely to link or adjust.
 * ScrollList nests two such objects, a window that scrolls and a grid inside it.
 */
#include "content/PanelKit.h"

#include "engine/ui/ScrollView.h"

namespace grimward::kit {

using engine::GameObject;
using engine::Vec2;
using engine::World;

GameObject& Widget(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                   bool active) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  go.transform().rect = engine::RectData{};
  go.transform().rect->size = size;
  go.transform().set_localPosition({at.x, at.y, 0});
  go.SetActive(active);
  return go;
}

engine::Label& Text(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                    int fontSize, const std::string& text) {
  auto& label = Widget(w, parent, name, at, size).AddComponent<engine::Label>();
  label.fontSize = fontSize;
  label.text = text;
  return label;
}

engine::Image& Picture(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                       const std::string& sprite, engine::Color color) {
  auto& image = Widget(w, parent, name, at, size).AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  // Keeps an icon laid over a button or cell from taking the press meant for what is under it.
  image.raycastTarget = false;
  return image;
}

engine::Button& Tap(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                    const std::string& caption) {
  GameObject& go = Widget(w, parent, name, at, size);
  go.AddComponent<engine::Image>().color = kCell;
  // The caption is on the button's own object, not on a child, so a caller finds image, label and
  // button together.
  go.AddComponent<engine::Label>().text = caption;
  return go.AddComponent<engine::Button>();
}

GameObject& ScrollList(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                       int columns, Vec2 cell, Vec2 spacing, const std::string& contentName) {
  GameObject& window = Widget(w, parent, name, at, size);
  // The content starts at the window's size, centred in it; the grid and the scroll view work on
  // this object, so rows must go here and not in the window.
  GameObject& content = Widget(w, window, contentName, {0, 0}, size);
  auto& grid = content.AddComponent<engine::GridLayout>();
  grid.constraintCount = columns;
  grid.cellSize = cell;
  grid.spacing = spacing;
  auto& scroll = window.AddComponent<engine::ScrollView>();
  scroll.content = content.ref();
  // One wheel step is one row with its gap, for example 78 + 6 = 84.
  scroll.wheelStep = cell.y + spacing.y;
  return content;
}

}  // namespace grimward::kit
