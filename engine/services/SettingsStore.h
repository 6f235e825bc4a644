#pragma once
// The key-value settings store the game keeps its progress in: 32-bit integers and texts
// under string keys. Values set are visible at once; Save() makes everything set so far
// durable, whoever set it.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using StoreValue = std::variant<std::int32_t, std::string>;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored integer, or def when the key is absent or holds a text.
  virtual std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  // The stored text, or def when the key is absent or holds an integer.
  virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
  virtual void SetString(std::string_view key, std::string value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Persists every value set so far. False when that failed; the values stay in memory
  // and the next Save() tries again.
  virtual bool Save() = 0;
  // Every key with its value, sorted by key.
  virtual std::vector<std::pair<std::string, StoreValue>> Entries() const = 0;
};

// The in-memory store: the working copy of every store, and the whole store in tests.
// Tracks which keys changed since the last successful Save().
class MemorySettingsStore : public SettingsStore {
 public:
  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  void SetString(std::string_view key, std::string value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;
  std::vector<std::pair<std::string, StoreValue>> Entries() const override;

  int saveCount() const { return saveCount_; }

 protected:
  using Map = std::map<std::string, StoreValue, std::less<>>;
  // Persists the changed keys (a value, or deleted when absent from values()); a store
  // with a backing file overrides this. Return false to keep them pending.
  virtual bool Persist(const std::set<std::string, std::less<>>& changed, bool deletedAll);
  const Map& values() const { return values_; }
  // Replaces the contents without marking anything changed (loading from disk).
  void Reset(Map values);

 private:
  void Touch(std::string_view key);
  Map values_;
  std::set<std::string, std::less<>> changed_;
  bool deletedAll_ = false;
  int saveCount_ = 0;
};

}  // namespace engine
