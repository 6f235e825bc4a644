/*
 * Holds the state of canvases, grids, buttons, sliders and text fields, and prints a widget tree
 * as text. Slider and text setters adjust and store the new state before they notify, so listeners
 * read the final value. User input on buttons and text fields is refused while they are disabled
 * or not interactable.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/LiveUi.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

void Canvas::OnEnable() { LiveUi::Of(world()).canvases.push_back(this); }
void Canvas::OnDisable() { LiveUi::Leave(LiveUi::Of(world()).canvases, this); }
void GridLayout::OnEnable() { LiveUi::Of(world()).grids.push_back(this); }
void GridLayout::OnDisable() { LiveUi::Leave(LiveUi::Of(world()).grids, this); }

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

float Slider::Constrain(float v) const {
  v = mathf::Clamp(v, min_, max_);
  return whole_ ? std::round(v) : v;
}

void Slider::set_value(float v) {
  float c = Constrain(v);
  // Compared after constraining, so a whole-number slider at 3 that is dragged to 3.2 stays
  // silent.
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

void Slider::Step(int direction) {
  // A fractional slider over 0..5 moves by 0.5 a step.
  float unit = whole_ ? 1.0f : (max_ - min_) / 10;
  set_value(value_ + unit * static_cast<float>(direction));
}

void Slider::set_minValue(float v) {
  min_ = v;
  // Applies the new bound to the current value; listeners hear of it only if the value changes.
  set_value(value_);
}

void Slider::set_maxValue(float v) {
  max_ = v;
  set_value(value_);
}

void Slider::set_wholeNumbers(bool on) {
  whole_ = on;
  set_value(value_);
}

void InputField::set_text(std::string t) {
  if (t == text_) {
    set_caretPosition(caret_);
    return;
  }
  text_ = std::move(t);
  // The caret is pulled in before listeners run: at 8, it becomes 3 when the text is now "abc".
  set_caretPosition(caret_);
  onValueChanged.Invoke(text_);
}

void InputField::set_caretPosition(int c) {
  caret_ = std::clamp(c, 0, static_cast<int>(text_.size()));
}

bool InputField::Insert(char c) {
  if (onValidateInput) {
    // The validator may swap the character or return 0 to reject it; a swapped one still has to
    // pass the checks below.
    c = onValidateInput(text_, caret_, c);
    if (c == 0) return false;
  }
  if (contentType == Content::Integer) {
    bool digit = c >= '0' && c <= '9';
    bool sign = c == '-' && caret_ == 0 && text_.find('-') == std::string::npos;
    if (!digit && !sign) return false;
  }
  // A limit of 0 or less means no limit.
  if (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit) return false;
  text_.insert(text_.begin() + caret_, c);
  // Stepping past the new character keeps pasted text in order.
  ++caret_;
  return true;
}

void InputField::Type(char c) {
  if (!interactable || !isActiveAndEnabled()) return;
  if (Insert(c)) onValueChanged.Invoke(text_);
}

void InputField::Paste(std::string_view s) {
  if (!interactable || !isActiveAndEnabled()) return;
  bool changed = false;
  // Rejected characters are skipped, not fatal: pasting "1a2" into an empty Integer field without
  // a validator gives "12", with one notification for the whole paste.
  for (char c : s) changed |= Insert(c);
  if (changed) onValueChanged.Invoke(text_);
}

namespace {
void Dump(const GameObject& go, int depth, std::ostringstream& out) {
  // Returning here leaves out the whole subtree.
  if (!go.activeInHierarchy()) return;
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << go.name;
  if (auto* l = go.GetComponent<Label>()) out << " label=\"" << l->text << '"';
  if (auto* b = go.GetComponent<Button>()) out << (b->interactable ? " button" : " button(off)");
  if (auto* s = go.GetComponent<Slider>()) out << " slider=" << s->value() << '/' << s->maxValue();
  if (auto* i = go.GetComponent<Image>(); i && i->filled) out << " fill=" << i->fillAmount();
  if (auto* f = go.GetComponent<InputField>()) {
    bool hidden = f->contentType == InputField::Content::Password;
    // Password text prints as one asterisk per stored char, so its length still shows.
    out << " input=\"" << (hidden ? std::string(f->text().size(), '*') : f->text()) << '"';
  }
  out << '\n';
  const Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) Dump(t.GetChild(i).gameObject(), depth + 1, out);
}
}  // namespace

std::string DumpUi(const GameObject& root) {
  std::ostringstream out;
  Dump(root, 0, out);
  return out.str();
}

}  // namespace engine
