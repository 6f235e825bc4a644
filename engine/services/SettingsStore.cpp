/*
 * Keeps the settings in one ordered map and, beside it, the set of keys touched since the last
 * successful save. Setters and deletes change the map first and then mark the key; Save() hands
 * the marks to Persist(), which a subclass may override to write them out. The marks hold keys
 * only, so Persist() must look up the current value in the map.
 */
#include "engine/services/SettingsStore.h"

namespace engine {

std::int32_t MemorySettingsStore::GetInt(std::string_view key, std::int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return def;
}

void MemorySettingsStore::SetInt(std::string_view key, std::int32_t value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // An equal value of the same type marks nothing, so the next save has no work. The text "5"
    // replaced by the integer 5 does count as a change.
    if (auto* v = std::get_if<std::int32_t>(&it->second); v && *v == value) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  Touch(key);
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(def);
}

void MemorySettingsStore::SetString(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* v = std::get_if<std::string>(&it->second); v && *v == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  Touch(key);
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // The key has left the map but stays marked, which is how Persist() learns to delete it.
  Touch(key);
}

void MemorySettingsStore::DeleteAll() {
  values_.clear();
  // The flag covers all earlier marks; keys set after this are marked anew and must be written
  // after the wipe.
  changed_.clear();
  deletedAll_ = true;
}

bool MemorySettingsStore::Save() {
  if (changed_.empty() && !deletedAll_) return true;
  if (!Persist(changed_, deletedAll_)) return false;
  changed_.clear();
  deletedAll_ = false;
  ++saveCount_;
  return true;
}

std::vector<std::pair<std::string, StoreValue>> MemorySettingsStore::Entries() const {
  return {values_.begin(), values_.end()};
}

bool MemorySettingsStore::Persist(const std::set<std::string, std::less<>>&, bool) { return true; }

void MemorySettingsStore::Reset(Map values) {
  values_ = std::move(values);
  changed_.clear();
  deletedAll_ = false;
}

void MemorySettingsStore::Touch(std::string_view key) {
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

}  // namespace engine
