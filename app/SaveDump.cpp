#include "app/SaveDump.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace grimward {

std::string DumpText(const engine::SettingsStore& store) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [key, value] : store.Entries()) {
    if (auto* i = std::get_if<std::int32_t>(&value)) {
      out[key] = *i;
    } else {
      out[key] = std::get<std::string>(value);
    }
  }
  // Saved texts are whatever the game wrote; never fail on a stray invalid byte.
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace grimward
