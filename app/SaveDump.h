#pragma once
// The whole save as one text: what `store dump` prints and what the save log digests.

#include <string>

#include "engine/services/SettingsStore.h"

namespace grimward {

// Every key as one JSON object (keys sorted, integers as numbers, texts as strings), indented
// by two, without a closing line break.
std::string DumpText(const engine::SettingsStore& store);

}  // namespace grimward
