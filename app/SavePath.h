#pragma once
#include <string>

namespace grimward {

// The settings database: the --save option, else $GRIMWARD_SAVE, else
// $XDG_DATA_HOME/grimward/save.db (~/.local/share when XDG_DATA_HOME is unset).
std::string ResolveSavePath(const std::string& option);

}  // namespace grimward
