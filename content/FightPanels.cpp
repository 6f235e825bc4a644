/*
 * Adds the parts of the win and lose screens that lead onward, plus the question asked before
 * leaving a fight. BuildFightPanels looks up existing panels on the canvas by name, adds labels
 * and buttons, recolours them through Dress, and gives a FightReceipt the references it needs.
 * Button handlers look up their targets when pressed instead of keeping raw pointers, except that
 * Next and Retry hold the world by reference.
 */
#include "content/FightPanels.h"

#include "engine/ui/Widgets.h"
#include "game/state/FightReceipt.h"
#include "game/state/FightRelaunch.h"
#include "game/state/GameControl.h"

namespace grimward {

namespace {
using engine::GameObject;

// The rect is left at its defaults; placing the child is up to the layout, which can tell the
// widgets apart by name.
GameObject& Child(engine::World& w, GameObject& parent, const char* name) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  go.transform().rect = engine::RectData{};
  return go;
}

engine::Label& Text(engine::World& w, GameObject& parent, const char* name, const char* text) {
  auto& label = Child(w, parent, name).AddComponent<engine::Label>();
  label.text = text;
  return label;
}

engine::Button& Action(engine::World& w, GameObject& parent, const char* name, const char* caption,
                       std::function<void()> f) {
  GameObject& go = Child(w, parent, name);
  go.AddComponent<engine::Label>().text = caption;
  auto& b = go.AddComponent<engine::Button>();
  b.onClick.Add(std::move(f));
  return b;
}

// "Leave the fight?" over everything, hidden until Home is pressed in a fight.
GameObject& BuildConfirmHome(engine::World& w, GameObject& canvas) {
  GameObject& ask = Child(w, canvas, "ConfirmHome");
  ask.SetActive(false);
  // The box is only a backdrop and takes no presses, leaving them to the two buttons.
  Child(w, ask, "imBox").AddComponent<engine::Image>().raycastTarget = false;
  Text(w, ask, "txtConfirm", "Leave the fight?\nThis map's progress is lost.");
  Action(w, ask, "BtYes", "Leave", [] {
    // Looked up at the moment of the press, so without a GameControl the button does nothing.
    if (auto* gc = GameControl::Instance()) gc->BackBome();
  });
  // The handler keeps a Ref and checks it, so a press after the dialog is destroyed has no effect.
  auto ref = ask.ref();
  Action(w, ask, "BtNo", "Stay", [ref] {
    if (auto* a = ref.get()) a->SetActive(false);
  });
  return ask;
}
}  // namespace

namespace {
// A fight's end reads at a glance: the title in the result's colour over a band of it along
// the panel's top (the layout places the band), and the way on in green beside Home.
constexpr engine::Color kWon{1, 0.8f, 0.3f, 1}, kLost{0.95f, 0.35f, 0.3f, 1};
constexpr engine::Color kGoOn{0.2f, 0.56f, 0.32f, 0.97f};

// Finds the title and the onward button by name, so it has to run after the button named by goOn
// has been created. A missing title or button is skipped, while the band is added regardless.
void Dress(engine::World& w, engine::Transform& panel, engine::Color tone, const char* goOn) {
  if (engine::Transform* title = panel.Find("txtTitle"))
    if (auto* label = title->gameObject().GetComponent<engine::Label>()) label->color = tone;
  GameObject& band = w.CreateEmpty("Band", &panel);
  band.transform().rect = engine::RectData{};
  auto& strip = band.AddComponent<engine::Image>();
  strip.color = tone;
  strip.raycastTarget = false;
  if (engine::Transform* next = panel.Find(goOn)) {
    auto* im = next->gameObject().GetComponent<engine::Image>();
    // Action gives its buttons a label but no image, so the green background is normally added
    // here; an image already present is recoloured instead.
    if (!im) im = &next->gameObject().AddComponent<engine::Image>();
    im->color = kGoOn;
  }
}
}  // namespace

// All four named children must exist, or it returns before changing anything. Call it once: a
// second call would add every widget and handler again.
void BuildFightPanels(engine::World& w, GameObject& canvas) {
  engine::Transform* won = canvas.transform().Find("PanelWin");
  engine::Transform* lost = canvas.transform().Find("PanelEndGame");
  engine::Transform* bar = canvas.transform().Find("PanelInforWave");
  engine::Transform* home = canvas.transform().Find("backHomeBtn");
  if (!won || !lost || !bar || !home) return;
  // Next and Retry share this one handler and differ only in caption. It holds the world by
  // reference, so the world must outlive the buttons.
  auto next = [&w] { FightRelaunch::Request(w); };
  Text(w, won->gameObject(), "txtMapWin", "Map");
  Action(w, won->gameObject(), "BtNext", "Next", next);
  Action(w, lost->gameObject(), "BtRetry", "Retry", next);
  Dress(w, *won, kWon, "BtNext");
  Dress(w, *lost, kLost, "BtRetry");
  auto& receipt = bar->gameObject().AddComponent<FightReceipt>();
  // Filled in the order won, lost; the labels stay empty until a payment is written.
  for (engine::Transform* panel : {won, lost})
    receipt.txtPaid.push_back(engine::RefTo(Text(w, panel->gameObject(), "txtPaid", "")));

  GameObject& ask = BuildConfirmHome(w, canvas);
  receipt.confirmLeave = ask.ref();
  // Without a GameRoot the relaunch component is left out, but the rest of the panels still work.
  if (GameObject* root = w.Find("GameRoot")) root->AddComponent<FightRelaunch>();
  auto* button = home->gameObject().GetComponent<engine::Button>();
  // The dialog is built by now, yet without a Button on Home nothing here opens it.
  if (!button) return;
  // Added to the button's click list, so handlers already on Home stay in place.
  button->onClick.Add([ref = ask.ref()] {
    auto* a = ref.get();
    if (!a) return;
    a->transform().SetAsLastSibling();  // above the fight's bars and the joystick
    a->SetActive(true);
  });
}

}  // namespace grimward
