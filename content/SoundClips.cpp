/*
 * Hands out one shared, immutable record per sound role, holding the clip's name and length.
 */
#include "content/SoundClips.h"

#include <memory>

namespace grimward::clips {

namespace {
engine::ClipRef Make(const char* name, float length) {
  return std::make_shared<const engine::AudioClip>(engine::AudioClip{name, length});
}
}  // namespace

engine::ClipRef Click() {
  // Built on the first call and kept until the program ends, so repeated calls return the same
  // record instead of allocating another; the other roles work alike.
  static const engine::ClipRef c = Make("click", 0.08f);
  return c;
}
engine::ClipRef Hit() {
  static const engine::ClipRef c = Make("hit", 0.15f);
  return c;
}
engine::ClipRef Death() {
  static const engine::ClipRef c = Make("enemy_die", 0.35f);
  return c;
}
engine::ClipRef Pickup() {
  static const engine::ClipRef c = Make("coin_pickup", 0.14f);
  return c;
}
engine::ClipRef Jingle() {
  static const engine::ClipRef c = Make("jingle", 2.0f);
  return c;
}
engine::ClipRef MusicLoop() {
  static const engine::ClipRef c = Make("music_loop", 16.0f);
  return c;
}

}  // namespace grimward::clips
