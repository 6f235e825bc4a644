// The record codec on saved texts: one input is decoded into every saved record type, alone
// and as a saved list, through the forms the loaders use. Whatever decodes must encode to a
// text that decodes to the same value and encodes to the same text again.

#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/targets/SavedTypes.h"

namespace fuzz {
namespace {

template <class Form, class T>
void RoundTrip(const std::string& text, const char* key) {
  T value{};
  std::string error;
  if (!Form::Decode(text, value, error)) {
    Check(!error.empty(), std::string(key) + ": a failed decode gave no reason");
    return;
  }
  const std::string once = Form::Encode(value);
  T again{};
  Check(Form::Decode(once, again, error),
        std::string(key) + ": its own encoding does not decode: " + error);
  Check(again == value, std::string(key) + ": the value changed on the way back");
  Check(Form::Encode(again) == once, std::string(key) + ": the encoding is not stable");
}

struct EveryForm {
  const std::string& text;
  template <class T>
  void Both(const char* key) {
    RoundTrip<saved::RecordForm<T>, T>(text, key);
    RoundTrip<saved::ListForm<T>, std::vector<T>>(text, key);
  }
  template <class T, class D>
  void Record(const char* key, std::string_view, D&&) {
    Both<T>(key);
  }
  template <class E, class D>
  void List(const char* key, std::string_view, D&&) {
    Both<E>(key);
  }
};

}  // namespace

int RecordCodecOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  EveryForm forms{text};
  ForEachSavedKey(forms);
  return 0;
}

}  // namespace fuzz
