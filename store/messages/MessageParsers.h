#pragma once
// Registers the parse function of every game-server path.

#include <string>

namespace NetWork {

void RegisterMessageParsers();
// A charge creation with a method goes to its own path, read like the plain one.
void RegisterChargeCreateParser(const std::string& api);

}  // namespace NetWork
