#pragma once
// The window's hooks onto the game: keys and the pad drive the fight's own joystick (a
// virtual finger on its touch area, travelling its full restriction), and Escape opens the
// settings panel, also in a fight where the menu and its button are hidden. Focus going to the
// in-game payment page does not pause the game.

#include "app/desktop/Input.h"

namespace grimward {

InputSeams GameInputSeams();

// Developer builds: the camera's screenshot recorder saves its pictures from the window.
void ConnectScreenshotRecorder();

}  // namespace grimward
