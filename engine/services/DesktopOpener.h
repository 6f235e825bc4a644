#pragma once
// Hands an address to the desktop's opener (xdg-open): no shell, and the game never waits
// for it, since it may run as long as the browser or mail program does.

#include <string_view>

namespace engine {

// Only https: and mailto: addresses leave the game; anything else is refused with a log
// line. False when refused or when the opener could not be started. The query part of an
// address (payment or mail details) is never logged.
bool OpenWithDesktop(std::string_view url);

}  // namespace engine
