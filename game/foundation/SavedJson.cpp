/*
 * Preserves save texts that do not decode and adds to stored integers without wrapping.
 */
#include "game/foundation/SavedJson.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace saved {

void KeepCorrupt(engine::SettingsStore& store, std::string_view key, const std::string& text,
                 const std::string& error) {
  std::string aside = std::string(key) + std::string(kCorruptSuffix);
  // A later bad text under the same key replaces this copy. Nothing is saved here; LoadOrCreate
  // does that after storing the defaults.
  store.SetString(aside, text);
  engine::Log().Error("saved \"{}\" does not decode ({}); kept as \"{}\", defaults rebuilt", key,
                      error, aside);
}

std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  // Summed in 64 bits, so 2147483000 + 1000 gives 2147484000 and is clamped to 2147483647.
  std::int64_t sum = static_cast<std::int64_t>(a) + b;
  sum = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(sum);
}

}  // namespace saved
