#pragma once
// The UI widget model: state and events only. The front end lays out and draws it; tests
// click buttons and read labels.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Components.h"
#include "engine/ui/Signal.h"

namespace engine {

class Camera;

// A canvas anywhere in the hierarchy. Screen canvases are laid out over the screen; world
// canvases (bars over units) sit where their transform puts them and are seen through
// worldCamera, or when that is empty through the active camera of the highest depth. A
// canvas inside another canvas is part of it.
class Canvas : public Component {
 public:
  enum class Mode { ScreenOverlay, World } mode = Mode::ScreenOverlay;
  Ref<Camera> worldCamera;
  Vec2 referenceResolution{1920, 1080};
  float scaleFactor = 1;
  int sortingOrder = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A text label. Rich-text tags such as <color=#RRGGBB> are kept verbatim in text.
class Label : public Component {
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 36;
  bool richText = true;
  bool outline = false;  // a dark rim around each glyph, for text over a busy scene
};

class Image : public Component {
 public:
  // The material the image is drawn with, made from the usual one; images that change how
  // they are drawn (a stencil test) return their own copy.
  virtual MaterialRef GetModifiedMaterial(const Material& baseMaterial) const {
    return std::make_shared<Material>(baseMaterial);
  }
  std::string sprite;
  // A camera's render texture shown instead of the sprite (Camera::targetTexture).
  std::string texture;
  Color color = Color::white();
  bool filled = false;
  bool raycastTarget = true;
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float v) { fillAmount_ = mathf::Clamp01(v); }

 private:
  float fillAmount_ = 1;
};

// Writes its rect into the stencil of the screen: images whose material compares the stencil
// "not equal" (6) then draw everywhere but there, until the frame ends. Its own image shows
// only with showMaskGraphic.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

class Button : public Component {
 public:
  bool interactable = true;
  Signal<> onClick;
  // Runs the listeners when the button is interactable, enabled and active; true if it did.
  bool Click();
};

class Slider : public Component {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Re-clamps the value (and fires onValueChanged if that changes it).
  void set_minValue(float v);
  void set_maxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void set_wholeNumbers(bool on);
  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); fires onValueChanged iff the value changed.
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  // A key press: one unit for whole numbers, else a tenth of the range, towards the end
  // the sign points to.
  void Step(int direction);
  bool interactable = true;
  Signal<float> onValueChanged;

 private:
  float Constrain(float v) const;
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

// A text input. Typed and pasted characters pass the filter one by one (it may map a
// character or return 0 to reject it), then the content type and the character limit, go in
// at the caret, and then one change event fires. Setting text directly bypasses the filter
// and fires the change event iff the text changed; handlers may set it again from inside.
class InputField : public Component {
 public:
  // Password: drawn (and dumped) as one '*' per character.
  enum class Content { Standard, Integer, Password } contentType = Content::Standard;
  int characterLimit = 0;  // 0 = none
  bool interactable = true;
  std::function<char(const std::string& text, int caret, char c)> onValidateInput;
  Signal<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  void set_text(std::string t);
  int caretPosition() const { return caret_; }
  void set_caretPosition(int c);
  void Type(char c);
  void Paste(std::string_view s);

 private:
  bool Insert(char c);
  std::string text_;
  int caret_ = 0;
};

class GridLayout : public Component {
 public:
  int constraintCount = 1;
  Vec2 cellSize{100, 100}, spacing{};

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A text snapshot of a UI subtree: one line per active object with its label text,
// button, slider and image state. For tests and the headless runner.
std::string DumpUi(const GameObject& root);

}  // namespace engine
