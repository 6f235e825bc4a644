// Every screen of the home scene at the window shapes players use, from 4:3 to 21:9 and a
// portrait phone: the visible widgets of each screen are listed with their rects, and none
// may leave the screen or overlap another one (a widget may lie on its own ancestors).
// Generic: every panel hanging on the canvas is opened in turn, so new panels are covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/state/GameControl.h"
#include "tests/PanelOpeners.h"
#include "tests/game/FightFixture.h"

namespace {
using namespace engine;

struct Item {
  const GameObject* go;
  std::string path;
  float x0, y0, x1, y1;
};

std::string PathOf(const GameObject& go) {
  std::string p = go.name;
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    p = t->gameObject().name + "/" + p;
  return p;
}

// A widget a player sees or presses: a button, slider, field or list, text, or a picture
// that takes presses. Invisible touch areas and decorations that take no press are not.
bool IsWidget(const GameObject& go) {
  if (go.GetComponent<Button>() || go.GetComponent<InputField>() || go.GetComponent<ScrollView>())
    return true;
  if (auto* s = go.GetComponent<Slider>(); s && s->isActiveAndEnabled()) return true;
  if (auto* l = go.GetComponent<Label>(); l && l->isActiveAndEnabled() && !l->text.empty())
    return true;
  auto* i = go.GetComponent<Image>();
  if (!i || !i->isActiveAndEnabled() || i->color.a <= 0.02f) return false;
  // A row's or a panel's background: a picture holding widgets of its own shows where the
  // row is, so nothing of another row or button may lie on it.
  const Transform& t = go.transform();
  bool holds = false;
  for (int k = 0; k < t.childCount() && !holds; ++k) holds = t.GetChild(k).rect.has_value();
  return i->raycastTarget || holds;
}

// The box a label's text takes within its rect (centred, as drawn): about 0.55 of the font
// size a character, 0.9 for a line of capitals and 1.2 from line to line, tags left out. Text rects
// may overlap where the text itself does not.
void InkBox(const Label& l, float scale, float& x0, float& y0, float& x1, float& y1) {
  std::size_t longest = 0, line = 0, lines = 1;
  bool tag = false;
  for (char c : l.text) {
    if (c == '<') tag = true;
    if (!tag && c != '\n') ++line;
    if (c == '>') tag = false;
    if (c == '\n') longest = std::max(longest, line), line = 0, ++lines;
  }
  longest = std::max(longest, line);
  float fs = static_cast<float>(l.fontSize) * scale;
  float w = std::min(x1 - x0, 0.55f * fs * static_cast<float>(longest));
  float h = std::min(y1 - y0, (0.9f + 1.2f * static_cast<float>(lines - 1)) * fs);
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
}

struct Screen {
  Vec2 size;
  std::vector<Item> items;

  // A rect that covers the whole screen is a backdrop (a dimming shade): no bounds to keep.
  bool Backdrop(const Item& i) const {
    return i.x0 <= 0 && i.y0 <= 0 && i.x1 >= size.x && i.y1 >= size.y;
  }
  void Collect(const GameObject& go, float cx0, float cy0, float cx1, float cy1) {
    if (!go.activeInHierarchy()) return;
    const Transform& t = go.transform();
    if (t.rect && IsWidget(go)) {
      const RectData& r = *t.rect;
      Vec3 a = t.TransformPoint({-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, 0});
      Vec3 b = t.TransformPoint({(1 - r.pivot.x) * r.size.x, (1 - r.pivot.y) * r.size.y, 0});
      Item i{&go,
             PathOf(go),
             std::min(a.x, b.x),
             std::min(a.y, b.y),
             std::max(a.x, b.x),
             std::max(a.y, b.y)};
      auto* label = go.GetComponent<Label>();
      bool text = label && !go.GetComponent<Button>() && !go.GetComponent<Image>() &&
                  std::fabs(t.lossyScale().y) > 0;
      if (text) {
        InkBox(*label, std::fabs(t.lossyScale().y), i.x0, i.y0, i.x1, i.y1);
      }
      // What a list clips away is not shown; what shows is cut to the list's window.
      i.x0 = std::max(i.x0, cx0), i.y0 = std::max(i.y0, cy0);
      i.x1 = std::min(i.x1, cx1), i.y1 = std::min(i.y1, cy1);
      if (i.x1 - i.x0 > 0.5f && i.y1 - i.y0 > 0.5f) items.push_back(i);
    }
    if (auto* s = go.GetComponent<ScrollView>(); s && s->isActiveAndEnabled() && t.rect) {
      const RectData& r = *t.rect;
      Vec3 a = t.TransformPoint({-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, 0});
      Vec3 b = t.TransformPoint({(1 - r.pivot.x) * r.size.x, (1 - r.pivot.y) * r.size.y, 0});
      cx0 = std::max(cx0, a.x), cy0 = std::max(cy0, a.y);
      cx1 = std::min(cx1, b.x), cy1 = std::min(cy1, b.y);
    }
    for (int k = 0; k < t.childCount(); ++k)
      Collect(t.GetChild(k).gameObject(), cx0, cy0, cx1, cy1);
  }
  // Items drawn before a backdrop lie under it, hidden until it goes; so is an item wholly
  // under an opaque picture drawn after it (a slot's name under the piece put in it).
  void DropCovered() {
    std::size_t last = 0;
    for (std::size_t k = 0; k < items.size(); ++k)
      if (Backdrop(items[k])) last = k;
    items.erase(items.begin(), items.begin() + static_cast<long>(last));
    auto covered = [&](std::size_t k) {
      const Item& i = items[k];
      for (std::size_t j = k + 1; j < items.size(); ++j) {
        const Item& o = items[j];
        auto* image = o.go->GetComponent<Image>();
        if (!image || image->color.a < 0.9f || o.go->transform().IsChildOf(i.go->transform()))
          continue;
        if (o.x0 <= i.x0 && o.y0 <= i.y0 && o.x1 >= i.x1 && o.y1 >= i.y1) return true;
      }
      return false;
    };
    std::vector<Item> shown;
    for (std::size_t k = 0; k < items.size(); ++k)
      if (!covered(k)) shown.push_back(items[k]);
    items = std::move(shown);
  }
  // One line per problem.
  std::string Problems() const {
    std::ostringstream out;
    constexpr float kSlack = 1;
    for (const Item& i : items)
      if (!Backdrop(i) &&
          (i.x0 < -kSlack || i.y0 < -kSlack || i.x1 > size.x + kSlack || i.y1 > size.y + kSlack))
        out << "  outside the screen: " << Rect(i) << "\n";
    for (std::size_t a = 0; a < items.size(); ++a)
      for (std::size_t b = a + 1; b < items.size(); ++b) {
        const Item &p = items[a], &q = items[b];
        if (Backdrop(p) || Backdrop(q)) continue;
        if (q.go->transform().IsChildOf(p.go->transform()) ||
            p.go->transform().IsChildOf(q.go->transform()))
          continue;
        float w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
        float h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
        if (w > kSlack && h > kSlack) out << "  overlap: " << Rect(p) << " and " << Rect(q) << "\n";
      }
    return out.str();
  }
  static std::string Rect(const Item& i) {
    std::ostringstream o;
    o << i.path << " [" << static_cast<int>(i.x0) << "," << static_cast<int>(i.y0) << " "
      << static_cast<int>(i.x1) << "," << static_cast<int>(i.y1) << "]";
    return o.str();
  }
};

struct LayoutRects : FightFixture {
  std::string report;
  int problems = 0;

  void Check(const std::string& what, Vec2 size) {
    auto& events = EventSystem::Of(*world);
    events.screenSize = size;
    events.LayoutCanvases();
    events.LayoutCanvases();  // lists measure after their grids
    Screen s{size, {}};
    for (Canvas* c : events.Canvases())
      if (c->mode == Canvas::Mode::ScreenOverlay)
        s.Collect(c->gameObject(), -1e9f, -1e9f, 1e9f, 1e9f);
    s.DropCovered();
    std::string p = s.Problems();
    std::ostringstream head;
    head << what << " at " << size.x << "x" << size.y << ": " << s.items.size() << " widgets\n";
    report += head.str();
    for (const Item& i : s.items) report += "    " + Screen::Rect(i) + "\n";
    if (!p.empty()) {
      ++problems;
      ADD_FAILURE() << what << " at " << size.x << "x" << size.y << ":\n" << p;
    }
  }
};

const Vec2 kShapes[] = {{1024, 768},  {1280, 720},  {1920, 1080},
                        {2560, 1080}, {2340, 1080}, {1080, 2340}};

TEST_F(LayoutRects, EveryScreenKeepsItsWidgetsApartAndOnScreenAtEveryShape) {
  Boot();
  Step(2);
  for (Vec2 size : kShapes) Check("home", size);
  // Every panel on the canvas, opened alone as its button would.
  Transform& canvas = Obj("Canvas").transform();
  std::vector<GameObject*> panels;
  for (int k = 0; k < canvas.childCount(); ++k) {
    GameObject& go = canvas.GetChild(k).gameObject();
    if (!go.activeSelf() && go.name.rfind("Panel", 0) == 0 && go.GetComponent<Image>())
      panels.push_back(&go);
  }
  EXPECT_GE(panels.size(), 8u);
  for (GameObject* panel : panels) {
    const auto& openers = test_panels::kOpeners;
    auto open = std::find_if(std::begin(openers), std::end(openers),
                             [&](const auto& o) { return panel->name == o.panel; });
    if (open != std::end(openers))
      (Game().*(open->show))();
    else
      panel->SetActive(true);
    Step();
    for (Vec2 size : kShapes) Check(panel->name, size);
    panel->SetActive(false);
    Step();
  }
  // The screens reached through buttons.
  Click("Canvas/PanelButtonMenu/Missions");
  Click("Canvas/PanelMision/btLogin");
  Step();
  for (Vec2 size : kShapes) Check("login tab", size);
  Click("Canvas/PanelMision/BtClose");
  Click("Canvas/PanelButtonMenu/Settings");
  Click("Canvas/PanelSettings/BtReset");
  Step();
  for (Vec2 size : kShapes) Check("reset question", size);
  Click("Canvas/PanelSettings/ConfirmReset/BtNo");
  Click("Canvas/PanelSettings/btClose");
  Click("Canvas/PanelButtonMenu/Play");
  Step(30);
  for (Vec2 size : kShapes) Check("fight", size);
  Click("Canvas/backHomeBtn");
  Step();
  for (Vec2 size : kShapes) Check("leave question", size);
  Click("Canvas/ConfirmHome/BtNo");
  Game().ShowWin();
  Step();
  for (Vec2 size : kShapes) Check("won", size);
  Obj("Canvas/PanelWin").SetActive(false);
  Game().EndGame();
  Step();
  for (Vec2 size : kShapes) Check("lost", size);
  if (problems > 0 || std::getenv("GRIMWARD_LAYOUT_LIST")) std::printf("%s", report.c_str());
}

}  // namespace
