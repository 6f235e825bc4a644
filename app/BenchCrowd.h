#pragma once
// The window benchmark's crowd scene (--bench-scene crowd): a fight with its authored turns
// emptied, 300 enemies around the hero and 1,000 enemy shots in the air, all in view, so the
// frame times measure drawing and stepping a full screen rather than the first wave.

#include <string>

namespace engine {
class World;
}

namespace grimward {

inline constexpr int kCrowdEnemies = 300;
inline constexpr int kCrowdShots = 1000;

// Starts the crowd fight in a booted home scene; false (and nothing changed) when the scene
// lacks its controllers or pools.
bool StartBenchCrowd(engine::World& world);

// "WxH" with both sides in 64..8192; false on anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace grimward
