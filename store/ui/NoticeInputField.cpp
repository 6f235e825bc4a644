#include "store/ui/NoticeInputField.h"
#include "store/ui/UiFind.h"

#include "store/common/HelperFuncs.h"

namespace {
engine::GameObject* ChildOf(engine::GameObject* go, const char* path) {
  if (!go) return nullptr;
  auto* t = go->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}
// text() returns a reference, so an unbound field needs an empty string that outlives the call.
const std::string kEmpty;
}  // namespace

// Missing children leave their references empty, and SetW and SetR skip them.
NoticePanel::NoticePanel(engine::GameObject* go) {
  if (!go) return;
  gameObject = go->ref();
  if (auto* w = ChildOf(go, "W")) gob_w = w->ref();
  if (auto* r = ChildOf(go, "R")) gob_r = r->ref();
  if (auto* t = ChildOf(go, "Text")) text_desc = storeui::RefOf(t->GetComponent<engine::Label>());
}

void NoticePanel::Clear() { set_activeSelf(false); }

void NoticePanel::SetW(const std::string& _desc) {
  set_activeSelf(true);
  if (gob_w) gob_w->SetActive(true);
  if (gob_r) gob_r->SetActive(false);
  if (text_desc) text_desc->text = _desc;
}

void NoticePanel::SetR(const std::string& _desc) {
  set_activeSelf(true);
  if (gob_w) gob_w->SetActive(false);
  if (gob_r) gob_r->SetActive(true);
  if (text_desc) text_desc->text = _desc;
}

// Clear hides the panel but leaves the label's text in place, so a hidden panel has to read as
// empty here.
std::string NoticePanel::Shown() const {
  return activeSelf() && text_desc ? text_desc->text : std::string();
}

NoticeInputField::NoticeInputField(engine::Transform* t, const std::string& _title, NIFType _mode) {
  if (!t) return;
  gameObject = t->gameObject().ref();
  if (!_title.empty())
    if (auto* title = ChildOf(&t->gameObject(), "Title"))
      if (auto* label = title->GetComponent<engine::Label>()) label->text = _title;
  Init(_mode);
}

NoticeInputField::~NoticeInputField() {
  // The listener captures this, so it must be gone before the object is, in case the engine's
  // field lives longer.
  if (inputField && listener_) inputField->onValueChanged.Remove(listener_);
}

void NoticeInputField::Init(NIFType _mode) {
  InputClearNotice = true;
  inputField =
      storeui::RefOf(gameObject ? gameObject->GetComponent<engine::InputField>() : nullptr);
  if (inputField) {
    // Makes Init repeatable: a second call doesn't leave two listeners formatting the same change.
    inputField->onValueChanged.RemoveAll();
    listener_ = inputField->onValueChanged.Add([this](const std::string& s) { OnValueChanged(s); });
  }
  if (auto* notice = ChildOf(gameObject.get(), "Notice")) {
    noticePanel = NoticePanel(notice);
    noticePanel.Clear();
  }
  // InitMode reads Mode, so it has to be set first.
  Mode = _mode;
  InitMode();
}

void NoticeInputField::InitMode() {
  if (!inputField) return;
  inputField->onValidateInput = nullptr;
  // This mode relies on the field's own integer type and a limit of five characters, so the
  // validator stays empty.
  if (Mode == NIFType::ZipCodeUS) {
    inputField->contentType = engine::InputField::Content::Integer;
    inputField->characterLimit = 5;
    return;
  }
  // The filter captures this copy instead of the object, so changing Mode later has no effect on
  // typing until InitMode runs again.
  const NIFType mode = Mode;
  inputField->onValidateInput = [mode](const std::string& text, int, char c) {
    return CardFieldFilter(mode, text, c);
  };
}

void NoticeInputField::OnValueChanged(const std::string& _text) {
  if (InputClearNotice) noticePanel.Clear();
  if (!inputField) return;
  const std::string text = _text;
  FieldEdit edit;
  if (Mode == NIFType::CardNumber) {
    if (text.empty()) return;
    edit = FormatCardNumber(text, lastLength, inputField->caretPosition());
    temp_value = edit.text;
  } else if (Mode == NIFType::CreditDate) {
    if (text.empty()) return;
    edit = FormatCardDate(text, lastLength, inputField->caretPosition());
  } else {
    return;
  }
  // Grouping adds spaces: a pasted number must still fit the field's limit.
  const int limit = inputField->characterLimit;
  if (limit > 0 && static_cast<int>(edit.text.size()) > limit) {
    edit.text.resize(static_cast<std::size_t>(limit));
    edit.caret = std::min(edit.caret, limit);
    edit.changed = true;
  }
  if (edit.changed) {
    inputField->set_text(edit.text);
    inputField->set_caretPosition(edit.caret);
  } else if (Mode == NIFType::CardNumber) {
    inputField->set_caretPosition(edit.caret);
  }
  lastLength = static_cast<int>(inputField->text().size());
}

const std::string& NoticeInputField::text() const {
  return inputField ? inputField->text() : kEmpty;
}

void NoticeInputField::set_text(const std::string& t) {
  if (inputField) inputField->set_text(t);
  if (t.empty()) lastLength = 0;
}

// A failure shows its message whatever showR says. A pass with showR false leaves the notice as it
// was, so an older error stays until something clears it.
bool NoticeInputField::Report(bool ok, const std::string& message, bool showR) {
  if (ok) {
    if (showR) noticePanel.SetR("");
  } else {
    noticePanel.SetW(message);
  }
  return ok;
}

bool NoticeInputField::CheckCardNumber(bool showR) {
  std::string m;
  bool ok = CheckCardNumberText(text(), m);
  return Report(ok, m, showR);
}
bool NoticeInputField::CheckDateLen7(bool showR) {
  std::string m;
  // The year is read from the device at each check, so a form left open over New Year is judged by
  // the new one.
  bool ok = CheckCardDateText(text(), HelperFuncs::Device().Now().year, m);
  return Report(ok, m, showR);
}
bool NoticeInputField::CheckCVC(bool showR) {
  std::string m;
  bool ok = CheckCvcText(text(), m);
  return Report(ok, m, showR);
}
bool NoticeInputField::CheckFirstName(bool showR) {
  std::string m;
  bool ok = CheckFirstNameText(text(), m);
  return Report(ok, m, showR);
}
bool NoticeInputField::CheckLastName(bool showR) {
  std::string m;
  bool ok = CheckLastNameText(text(), m);
  return Report(ok, m, showR);
}
bool NoticeInputField::CheckEmail(bool showR) {
  std::string m;
  bool ok = CheckEmailText(text(), m);
  return Report(ok, m, showR);
}
