/*
 * Keeps one overlay element per name: Show builds a small tree of objects the first time it meets
 * a name, then switches it on and sets its text, and Hide switches it off but leaves its entry in
 * usedCells for the next Show. The object puts itself in WaitingOverlay::current when it wakes and
 * takes itself out when it is destroyed.
 */
#include "store/ui/WaittingUI.h"

#include "engine/core/World.h"

void WaittingUI::OnInstanceAwake() {
  cells.clear();
  usedCells.clear();
  if (auto* t = gameObject().transform().Find("CellTemp")) {
    cellTemp = t->gameObject().ref();
    t->gameObject().SetActive(false);
  }
  WaitingOverlay::current = this;
}

void WaittingUI::OnInstanceDestroy() {
  // Clears the pointer only while it is still this object, so an instance that has taken over
  // since stays registered.
  if (WaitingOverlay::current == this) WaitingOverlay::current = nullptr;
}

void WaittingUI::Show(engine::GameObject& parentEx, const std::string& desc) {
  Show(parentEx.name, &parentEx, desc);
}

void WaittingUI::Show(const std::string& name, engine::GameObject* parent,
                      const std::string& desc) {
  auto it = usedCells.find(name);
  if (it == usedCells.end()) {
    engine::GameObject& under = parent ? *parent : gameObject();
    // The element has the template's shape: Content/Text.
    auto& root = world().CreateEmpty("Waitting_" + under.name, &under.transform());
    root.transform().rect = engine::RectData{};
    auto& content = world().CreateEmpty("Content", &root.transform());
    content.transform().rect = engine::RectData{};
    auto& text = world().CreateEmpty("Text", &content.transform());
    text.transform().rect = engine::RectData{};
    Cell cell;
    cell.gameObject = root.ref();
    cell.text_desc = engine::RefTo(text.AddComponent<engine::Label>());
    it = usedCells.emplace(name, cell).first;
    // std::map does not move its nodes, so this address stays good while other names are added.
    cells.push_back(&it->second);
  }
  Cell& cell = it->second;
  if (!cell.gameObject) return;
  cell.status = 1;
  cell.gameObject->SetActive(true);
  if (cell.text_desc) {
    // An empty desc switches the label's object off, so a reused element shows no old text.
    cell.text_desc->gameObject().SetActive(!desc.empty());
    cell.text_desc->text = desc;
  }
}

void WaittingUI::Hide(const std::string& name) {
  auto it = usedCells.find(name);
  if (it == usedCells.end()) return;
  it->second.status = 0;
  if (it->second.gameObject) it->second.gameObject->SetActive(false);
}

std::vector<std::string> WaittingUI::Showing() const {
  std::vector<std::string> out;
  for (const auto& [name, cell] : usedCells)
    if (cell.gameObject && cell.gameObject->activeSelf()) out.push_back(name);
  return out;
}
