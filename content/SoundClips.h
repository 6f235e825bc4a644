#pragma once
// The game's sound clips by role. Sounds are synthesized by the front end from the clip
// name; here they are named records with their lengths.

#include "engine/audio/Audio.h"

namespace grimward::clips {

engine::ClipRef Click();
engine::ClipRef Hit();
engine::ClipRef Death();      // a unit falls
engine::ClipRef Pickup();     // a coin or an item reaches the hero
engine::ClipRef Jingle();     // the one-shot background jingle
engine::ClipRef MusicLoop();  // the music channel's own looping clip

}  // namespace grimward::clips
