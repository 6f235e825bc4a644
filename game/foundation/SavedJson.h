#pragma once
// The load-or-create idiom every loader of a JSON key follows, and write-through.
//
// A key that is absent (or holds its sentinel) gets the owner's defaults, stored and saved
// at once. A stored text that does not decode is kept aside under key + ".corrupt", logged
// with the key, and treated like the sentinel, so a damaged save never stops the game.

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/JsonHelper.h"

namespace saved {

inline constexpr std::string_view kNull = "null";
inline constexpr std::string_view kNoData = "nodata";
inline constexpr std::string_view kCorruptSuffix = ".corrupt";

// Encodes and decodes a single record directly.
template <class T>
struct RecordForm {
  static std::string Encode(const T& v) { return engine::codec::Encode(v); }
  static bool Decode(std::string_view text, T& v, std::string& error) {
    return engine::codec::Decode(text, v, error);
  }
};

// Encodes and decodes a list in its envelope.
template <class E>
struct ListForm {
  static std::string Encode(const std::vector<E>& v) { return JsonHelper::ToJson(v); }
  static bool Decode(std::string_view text, std::vector<E>& v, std::string& error) {
    return JsonHelper::TryFromJson(text, v, error);
  }
};

void KeepCorrupt(engine::SettingsStore& store, std::string_view key, const std::string& text,
                 const std::string& error);

template <class Form, class T, class MakeDefault>
T LoadOrCreate(engine::SettingsStore& store, std::string_view key, std::string_view sentinel,
               MakeDefault&& makeDefault) {
  std::string text = store.GetString(key, sentinel);
  if (text != sentinel) {
    T value{};
    std::string error;
    if (Form::Decode(text, value, error)) return value;
    KeepCorrupt(store, key, text, error);
  }
  T fresh = makeDefault();
  store.SetString(key, Form::Encode(fresh));
  store.Save();
  text = store.GetString(key, sentinel);
  T value{};
  std::string error;
  if (text == sentinel || !Form::Decode(text, value, error)) return fresh;
  return value;
}

template <class T, class MakeDefault>
T LoadOrCreateRecord(engine::SettingsStore& store, std::string_view key, std::string_view sentinel,
                     MakeDefault&& makeDefault) {
  return LoadOrCreate<RecordForm<T>, T>(store, key, sentinel,
                                        std::forward<MakeDefault>(makeDefault));
}

template <class E, class MakeDefault>
std::vector<E> LoadOrCreateList(engine::SettingsStore& store, std::string_view key,
                                std::string_view sentinel, MakeDefault&& makeDefault) {
  return LoadOrCreate<ListForm<E>, std::vector<E>>(store, key, sentinel,
                                                   std::forward<MakeDefault>(makeDefault));
}

// Write-through: store the encoded text and save the store at once.
template <class T>
void WriteRecord(engine::SettingsStore& store, std::string_view key, const T& value) {
  store.SetString(key, RecordForm<T>::Encode(value));
  store.Save();
}
template <class E>
void WriteList(engine::SettingsStore& store, std::string_view key, const std::vector<E>& list) {
  store.SetString(key, ListForm<E>::Encode(list));
  store.Save();
}

// Adds to a stored integer, saturating at the ends of the 32-bit range.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);

}  // namespace saved
