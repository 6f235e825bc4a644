// The record codec on saved texts: one input is decoded into every saved record type, alone
// and as a saved list, through the forms the loaders use. Whatever decodes must encode to a
// text that decodes to the same value and encodes to the same text again; the piece lists'
// direct reader must give what the list decoder gives. A text that is not JSON fails every
// form at its first step, so it goes through one form only, picked by its length, and must
// fail there.

#include <concepts>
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
  if constexpr (std::equality_comparable<T>)
    Check(again == value, std::string(key) + ": the value changed on the way back");
  Check(Form::Encode(again) == once, std::string(key) + ": the encoding is not stable");
}

template <class Form, class T>
void MustFail(const std::string& text, const char* key) {
  T value{};
  std::string error;
  Check(!Form::Decode(text, value, error) && !error.empty(),
        std::string(key) + ": a text that is not JSON decoded, or failed without a reason");
}

// The piece lists' two readers agree on any text: the same list, or both refuse (a text that
// is not JSON the list decoder refuses at once, so the direct reader must too).
void PiecesAgree(const std::string& text, bool isJson, const char* key) {
  std::vector<ReadDataItem> direct, general;
  if (!isJson) {
    Check(!backpack::ReadEncodedPieces(text, direct),
          std::string(key) + ": the piece reader read a text that is not JSON");
    return;
  }
  std::string error;
  const bool a = backpack::PiecesForm::Decode(text, direct, error);
  const bool b = saved::ListForm<ReadDataItem>::Decode(text, general, error);
  Check(a == b, std::string(key) + ": the piece reader and the list decoder disagree on a text");
  Check(!a || direct == general, std::string(key) + ": the piece reader read another list");
}

struct EveryForm {
  const std::string& text;
  bool isJson;
  int only;  // the one form a text that is not JSON goes through
  int index = 0;
  template <class Form, class T>
  void One(const char* key) {
    if (isJson) RoundTrip<Form, T>(text, key);
    if (!isJson && only == index) MustFail<Form, T>(text, key);
    ++index;
  }
  template <class T>
  void Both(const char* key) {
    One<saved::RecordForm<T>, T>(key);
    One<saved::ListForm<T>, std::vector<T>>(key);
  }
  template <class D>
  void Pieces(const char* key, std::string_view, D&&) {
    Both<ReadDataItem>(key);
    One<backpack::PiecesForm, std::vector<ReadDataItem>>(key);
  }
  void Orders(const char* key) { One<saved::RecordForm<PendingOrderList>, PendingOrderList>(key); }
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
  EveryForm count{text, false, -1};
  ForEachSavedKey(count);
  const bool isJson = engine::codec::SaveJson::accept(text);
  EveryForm forms{text, isJson, static_cast<int>(size % static_cast<std::size_t>(count.index))};
  ForEachSavedKey(forms);
  PiecesAgree(text, isJson, "the piece lists");
  return 0;
}

}  // namespace fuzz
