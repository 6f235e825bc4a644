/*
 * Turns SDL events into what the game's touch interface understands. Feed sends mouse and touch
 * straight on as pointer events, queues edits to text fields, sliders and lists on the world, and
 * only records keys and stick. Update then plays that recorded steering, or a scripted dash, as a
 * virtual finger dragging the on-screen joystick, at most one pointer event a call. Both paths
 * meet in Send. Objects remembered between calls are held as refs and looked up again before use,
 * since they may be gone by then.
 */
#include "app/desktop/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

namespace grimward {

namespace {
using engine::Vec2;

constexpr float kDeadZone = 0.2f;
// Keeps touch ids clear of pointer 0, which the mouse uses.
constexpr int kFingerBase = 100;

engine::Button* ActiveButton(engine::World& world, const char* path) {
  auto* go = world.Find(path);
  if (!go || !go->activeInHierarchy()) return nullptr;
  auto* b = go->GetComponent<engine::Button>();
  return b && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}

engine::GameObject* FindNamed(engine::GameObject& go, std::string_view name) {
  if (go.name == name) return &go;
  auto& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* hit = FindNamed(t.GetChild(i).gameObject(), name)) return hit;
  return nullptr;
}

// Searches children from last to first and before their parent, so the later and deeper field wins
// where two overlap. An inactive object rules out its whole subtree, but pred is asked only about
// fields, so one that sticks out of its parent's rectangle is still found.
template <class F>
engine::InputField* FindField(engine::GameObject& go, const F& pred) {
  if (!go.activeInHierarchy()) return nullptr;
  auto& t = go.transform();
  for (int i = t.childCount() - 1; i >= 0; --i)
    if (auto* f = FindField(t.GetChild(i).gameObject(), pred)) return f;
  auto* f = go.GetComponent<engine::InputField>();
  return f && f->isActiveAndEnabled() && f->interactable && pred(go) ? f : nullptr;
}
}  // namespace

InputSeams DefaultInputSeams() {
  InputSeams s;
  s.steerTarget = [](engine::World& world) -> std::optional<SteerTarget> {
    engine::GameObject* go = nullptr;
    for (auto* root : world.roots())
      if ((go = FindNamed(*root, "touchArea"))) break;
    if (!go || !go->activeInHierarchy() || !go->transform().rect) return std::nullopt;
    const auto& t = go->transform();
    const auto& r = *t.rect;
    // The rectangle's middle relative to its pivot: a 200 x 100 area with its pivot in the corner
    // (0, 0) gives (100, 50), and a centred pivot gives (0, 0).
    engine::Vec3 c =
        t.TransformPoint({(0.5f - r.pivot.x) * r.size.x, (0.5f - r.pivot.y) * r.size.y, 0});
    engine::Vec3 s3 = t.lossyScale();
    // A quarter of the shorter side after scaling, but at least 40: 400 x 300 at scale 1 reaches
    // 75, while 120 x 100 would give 25 and gets 40.
    float reach = 0.25f * std::min(r.size.x * std::fabs(s3.x), r.size.y * std::fabs(s3.y));
    return SteerTarget{{c.x, c.y}, std::max(reach, 40.0f)};
  };
  s.openSettings = [](engine::World& world) {
    // The close button comes first, so the same key shuts the panel when it is open and opens it
    // otherwise.
    for (const char* path : {"Canvas/PanelSettings/btClose", "Canvas/PanelButtonMenu/Settings"})
      if (auto* b = ActiveButton(world, path)) {
        world.QueueInput([r = engine::RefTo(*b)] {
          if (auto* button = r.get()) button->Click();
        });
        return;
      }
  };
  return s;
}

DesktopInput::DesktopInput(engine::World& world, InputSeams seams)
    : world_(&world), seams_(std::move(seams)) {
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
}

DesktopInput::~DesktopInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

// Keys win over the stick. Opposite keys cancel, and a diagonal is normalised, so W and D give
// about (0.71, 0.71) rather than a longer vector. The stick keeps its own length above the dead
// zone, so a half push steers at half reach.
Vec2 DesktopInput::steer() const {
  Vec2 k{static_cast<float>(keys_[1]) - static_cast<float>(keys_[0]),
         static_cast<float>(keys_[3]) - static_cast<float>(keys_[2])};
  if (k.sqrMagnitude() > 0) return k.normalized();
  float m = stick_.magnitude();
  if (m < kDeadZone) return {};
  return m > 1 ? stick_ / m : stick_;
}

// A focused field that gets hidden stops taking keys at once, though focus_ still points to it.
engine::InputField* DesktopInput::focusedField() const {
  auto* go = focus_.get();
  return go && go->activeInHierarchy() ? go->GetComponent<engine::InputField>() : nullptr;
}

engine::InputField* DesktopInput::FieldAt(Vec2 screen) const {
  for (auto* root : world_->roots()) {
    auto* c = root->GetComponent<engine::Canvas>();
    if (!c || c->mode != engine::Canvas::Mode::ScreenOverlay) continue;
    if (auto* f = FindField(*root, [&](engine::GameObject& go) {
          return engine::RectContains(go.transform(), screen);
        }))
      return f;
  }
  return nullptr;
}

void DesktopInput::Send(char kind, int id, Vec2 at) {
  auto& ui = engine::EventSystem::Of(*world_);
  if (kind == 'D') ui.PointerDown(id, at);
  if (kind == 'M') ui.PointerMove(id, at);
  if (kind == 'U') ui.PointerUp(id, at);
  // The listener is told after the event system has handled the event, with the frame it fell in.
  if (onPointer) onPointer(world_->time().frameCount(), kind, id, at);
}

// kind is 0 for down, 1 for move and 2 for up. A press also moves the keyboard focus and the
// chosen slider to what lies under it, or clears them. The virtual finger calls Send directly
// instead, so steering leaves both alone.
void DesktopInput::Press(Vec2 screen, int id, int kind) {
  if (kind == 0) {
    auto* f = FieldAt(screen);
    focus_ = f ? f->gameObject().ref() : engine::Ref<engine::GameObject>{};
    engine::GameObject* hit = engine::EventSystem::Of(*world_).HitTest(screen);
    slider_ =
        hit && hit->GetComponent<engine::Slider>() ? hit->ref() : engine::Ref<engine::GameObject>{};
  }
  Send(kind == 0 ? 'D' : kind == 1 ? 'M' : 'U', id, screen);
}

// The slider last pressed keeps the left and right arrows until a press lands elsewhere or it is
// hidden or disabled. True means the key is used up and must not steer as well.
bool DesktopInput::SliderKey(SDL_Keycode k) {
  engine::GameObject* go = slider_.get();
  auto* s = go && go->activeInHierarchy() ? go->GetComponent<engine::Slider>() : nullptr;
  if (!s || !s->interactable || (k != SDLK_LEFT && k != SDLK_RIGHT)) return false;
  int d = k == SDLK_LEFT ? -1 : 1;
  world_->QueueInput([r = engine::RefTo(*s), d] {
    if (auto* slider = r.get()) slider->Step(d);
  });
  return true;
}

bool DesktopInput::ScrollKey(SDL_Keycode k) {
  // Only while a list shows (a panel is open): the arrows steer the hero otherwise.
  auto& events = engine::EventSystem::Of(*world_);
  engine::ScrollView* list = events.TopmostScrollView();
  if (!list) return false;
  // The list is looked up again when the queued call runs, as it may have been destroyed
  // meanwhile.
  auto scroll = [&](auto f) {
    world_->QueueInput([r = engine::RefTo(*list), f] {
      if (auto* s = r.get()) f(*s);
    });
    return true;
  };
  switch (k) {
    case SDLK_UP:
      return scroll([](engine::ScrollView& s) { s.ScrollBy(-s.wheelStep); });
    case SDLK_DOWN:
      return scroll([](engine::ScrollView& s) { s.ScrollBy(s.wheelStep); });
    case SDLK_PAGEUP:
      return scroll([](engine::ScrollView& s) { s.ScrollPages(-1); });
    case SDLK_PAGEDOWN:
      return scroll([](engine::ScrollView& s) { s.ScrollPages(1); });
    case SDLK_HOME:
      return scroll([](engine::ScrollView& s) { s.set_scrollPosition(0); });
    case SDLK_END:
      return scroll([](engine::ScrollView& s) { s.set_scrollPosition(s.maxScroll()); });
    default:
      return false;
  }
}

void DesktopInput::Dash() {
  Vec2 dir = steer();
  // With nothing held, the dash goes the way the hero last steered or dashed.
  if (dir.sqrMagnitude() > 0) lastDir_ = dir.normalized();
  // A quick flick: what a thumb does on the joystick to dash.
  if (fingerDown_) {
    script_.push_back({Step::MoveCentre, {}});
    script_.push_back({Step::Up, {}});
  }
  script_.push_back({Step::Down, {}});
  script_.push_back({Step::MoveTo, lastDir_});
  script_.push_back({Step::Up, {}});
}

// Call it regularly even when no input arrives: scripts advance and the finger lifts only here. A
// running script comes before steering, and losing the target ends both.
void DesktopInput::Update() {
  auto target = seams_.steerTarget ? seams_.steerTarget(*world_) : std::nullopt;
  if (!target) {
    // The joystick is gone, so the finger lifts where it last was and no half-played dash is left
    // for when it returns.
    if (fingerDown_) Send('U', kVirtualFinger, fingerAt_);
    fingerDown_ = false;
    script_.clear();
    return;
  }
  Vec2 centre = target->centre;
  auto down = [&] {
    fingerAt_ = centre;
    fingerDown_ = true;
    Send('D', kVirtualFinger, centre);
  };
  auto move = [&](Vec2 to) {
    fingerAt_ = to;
    Send('M', kVirtualFinger, to);
  };
  if (!script_.empty()) {
    auto [step, dir] = script_.front();
    script_.pop_front();
    switch (step) {
      case Step::Down:
        down();
        break;
      case Step::MoveTo:
        move(centre + dir * target->reach);
        break;
      case Step::MoveCentre:
        move(centre);
        break;
      case Step::Up:
        Send('U', kVirtualFinger, fingerAt_);
        fingerDown_ = false;
        break;
    }
    return;
  }
  // While a text field has focus the steering reads as zero, so a finger that is down goes back
  // and lifts.
  Vec2 v = focusedField() ? Vec2{} : steer();
  if (v.sqrMagnitude() > 0) {
    lastDir_ = v.normalized();
    // The first call only touches the centre; the drag starts on the next one, as a joystick needs
    // a press before a move.
    if (!fingerDown_) return down();
    // With a reach of 75, a stick held 0.5 to the right puts the finger 37.5 to the right of the
    // centre. An unchanged position sends nothing.
    Vec2 to = centre + v * target->reach;
    if (to != fingerAt_) move(to);
  } else if (fingerDown_) {
    // Back to the centre before letting go, so a short key press never reads as a flick.
    if (fingerAt_ != centre) return move(centre);
    Send('U', kVirtualFinger, fingerAt_);
    fingerDown_ = false;
  }
}

// Handles one event and returns false only for SDL_QUIT. drawable is the size in pixels and window
// the size in the units SDL reports the mouse in; they differ on high-density displays.
bool DesktopInput::Feed(const SDL_Event& e, Vec2 drawable, Vec2 window) {
  float sx = window.x > 0 ? drawable.x / window.x : 1,
        sy = window.y > 0 ? drawable.y / window.y : 1;
  auto screen = [&](int x, int y) {
    // Screen y runs upwards, SDL's downwards. With a 1600 x 1200 drawable in an 800 x 600 window,
    // the mouse at (100, 50) becomes (200, 1100).
    return Vec2{static_cast<float>(x) * sx, drawable.y - static_cast<float>(y) * sy};
  };
  auto pause = [&](bool on) {
    // Losing focus and then being minimised arrive as two events; the world hears of one pause.
    if (paused_ == on) return;
    paused_ = on;
    world_->SendAppPause(on);
  };
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode k = e.key.keysym.sym;
      // Only key-downs are kept for the field. Key-ups go on to keys_, so a key held since before
      // the field got focus does not stay stuck.
      if (auto* f = focusedField(); f && down) {
        auto ref = engine::RefTo(*f);
        if (k == SDLK_BACKSPACE) {
          // Text and caret are read when the call runs, so several backspaces queued together each
          // remove their own character. With "abc" and the caret at 2, index 1 goes, leaving "ac"
          // and the caret at 1.
          world_->QueueInput([ref] {
            auto* field = ref.get();
            if (!field || field->caretPosition() == 0) return;
            std::string t = field->text();
            int caret = field->caretPosition();
            t.erase(static_cast<std::size_t>(caret - 1), 1);
            field->set_text(t);
            field->set_caretPosition(caret - 1);
          });
        } else if (k == SDLK_LEFT || k == SDLK_RIGHT) {
          int d = k == SDLK_LEFT ? -1 : 1;
          world_->QueueInput([ref, d] {
            if (auto* field = ref.get()) field->set_caretPosition(field->caretPosition() + d);
          });
        } else if (k == SDLK_ESCAPE || k == SDLK_RETURN) {
          // Leaving the field uses up the key, so this Escape does not open the settings too.
          focus_ = {};
        }
        break;
      }
      // Again only key-downs are swallowed: an arrow held when a list opens is still released in
      // keys_.
      if (down && (SliderKey(k) || ScrollKey(k))) break;
      if (k == SDLK_a || k == SDLK_LEFT) keys_[0] = down;
      if (k == SDLK_d || k == SDLK_RIGHT) keys_[1] = down;
      if (k == SDLK_s || k == SDLK_DOWN) keys_[2] = down;
      if (k == SDLK_w || k == SDLK_UP) keys_[3] = down;
      // Auto-repeat would otherwise queue a dash after dash while the key is held. Sliders and
      // lists above do accept repeats.
      if (down && !e.key.repeat) {
        if (k == SDLK_SPACE || k == SDLK_LSHIFT || k == SDLK_RSHIFT) Dash();
        if (k == SDLK_ESCAPE && seams_.openSettings) seams_.openSettings(*world_);
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (auto* f = focusedField()) {
        std::string text;
        // Printable ASCII only; each byte of a multi-byte UTF-8 character is above 127 and is
        // dropped.
        for (const char* c = e.text.text; *c; ++c)
          if (static_cast<unsigned char>(*c) >= 32 && static_cast<unsigned char>(*c) < 127)
            text += *c;
        world_->QueueInput([ref = engine::RefTo(*f), text] {
          if (auto* field = ref.get()) field->Paste(text);
        });
      }
      break;
    case SDL_MOUSEWHEEL: {
      // SDL can repeat a touch as mouse events. They are skipped here and below, because the
      // finger events already cover that touch.
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      float notches = static_cast<float>(e.wheel.y);
      // Undoes the reversed sign that SDL reports for natural scrolling.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0) engine::EventSystem::Of(*world_).Scroll(screen(x, y), notches);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID) Press(screen(e.button.x, e.button.y), 0, 0);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        Press(screen(e.motion.x, e.motion.y), 0, 1);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) Press(screen(e.button.x, e.button.y), 0, 2);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse dressed up as a finger
      int id = kFingerBase + static_cast<int>(e.tfinger.fingerId & 0xffff);
      // Finger positions run from 0 to 1 from the top left: (0.25, 0.25) on a 1600 x 1200 drawable
      // is (400, 900).
      Vec2 p{e.tfinger.x * drawable.x, (1 - e.tfinger.y) * drawable.y};
      Press(p, id, e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // An added device comes as a device index, but a removed one as an instance id, so the open
      // pad's id is looked up to compare. Clearing the stick stops the hero from steering on after
      // the pad is unplugged.
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        stick_ = {};
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // The axis runs from -32768 to 32767, so the lowest value falls just below -1 and is
      // clamped. SDL's stick y grows downwards, hence the minus.
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = std::clamp(v, -1.0f, 1.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = std::clamp(-v, -1.0f, 1.0f);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A ||
          e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
        Dash();
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START && seams_.openSettings)
        seams_.openSettings(*world_);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      pause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      pause(false);
      break;
    case SDL_WINDOWEVENT:
      // Focus lost while the ownWindowOpen seam reports true does not pause; without that seam it
      // does. Gaining focus resumes in either case.
      if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
           e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
          !(seams_.ownWindowOpen && seams_.ownWindowOpen(*world_)))
        pause(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED)
        pause(false);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace grimward
