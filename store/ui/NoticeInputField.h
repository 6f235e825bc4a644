#pragma once
// An input field with a mode: it filters typed characters, formats card numbers and dates
// while typing, runs its check and shows the result in a small notice under it.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "store/ui/CardInput.h"

class BaseCell {
 public:
  engine::Ref<engine::GameObject> gameObject;
  engine::Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
  bool activeSelf() const { return gameObject && gameObject->activeSelf(); }
  void set_activeSelf(bool on) {
    if (gameObject) gameObject->SetActive(on);
  }
};

class NoticePanel : public BaseCell {
 public:
  engine::Ref<engine::Label> text_desc;
  engine::Ref<engine::GameObject> gob_w, gob_r;

  explicit NoticePanel(engine::GameObject* go = nullptr);
  void Clear();
  void SetW(const std::string& _desc);
  void SetR(const std::string& _desc);
  // The message on show, or "" when hidden.
  std::string Shown() const;
};

class NoticeInputField : public BaseCell {
 public:
  engine::Ref<engine::InputField> inputField;
  NoticePanel noticePanel;
  NIFType Mode = NIFType::Null;
  int lastLength = 0;
  bool InputClearNotice = false;
  std::string temp_value;

  NoticeInputField() = default;
  NoticeInputField(engine::Transform* t, const std::string& _title, NIFType _mode);
  NoticeInputField(const NoticeInputField&) = delete;
  NoticeInputField& operator=(const NoticeInputField&) = delete;
  ~NoticeInputField();

  void Init(NIFType _mode);
  void InitMode();
  void OnValueChanged(const std::string& _text);

  bool CheckCardNumber(bool showR);
  bool CheckDateLen7(bool showR);
  bool CheckCVC(bool showR);
  bool CheckFirstName(bool showR);
  bool CheckLastName(bool showR);
  bool CheckEmail(bool showR);

  const std::string& text() const;
  void set_text(const std::string& t);
  std::string ToCardNumber() const { return CardDigits(text()); }

 private:
  bool Report(bool ok, const std::string& message, bool showR);
  int listener_ = 0;
};
