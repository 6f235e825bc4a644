#pragma once
// effects.json: what the window draws over a fight and only shows (shots and their trails,
// muzzle flashes, impact sparks, death bursts, struck units, pickups flying to the top bar,
// the warnings of a boss's blows and the optional screen shake). The fight never reads it.

#include <map>
#include <string>

#include "engine/math/Math.h"

namespace grimward {

// A burst of particles: how many, how fast they fly out (units/s), how long they live (s)
// and how big they start (units across).
struct BurstData {
  int count = 0;
  float speed = 0, life = 0.2f, size = 0.2f;
  engine::Color color = engine::Color::white();
};

// What a kill shows besides its burst: a short bright flash where the unit stood, and how
// much of the burst takes the unit's own colour (0 the burst's colour .. 1 the unit's).
struct KillData {
  float tint = 0.7f;
  BurstData flash{1, 0, 0.2f, 4, engine::Color::white()};
};

struct ShotLookData {
  float minPixels = 7;  // a shot is never drawn smaller than this across at 720p
  int trailPoints = 6;  // past positions its trail runs through (one a frame)
  engine::Color hero = engine::Color::white(), enemy = engine::Color::white();
};

// The white flash and the squash of a unit that takes a hit.
struct StruckData {
  float flash = 0.7f;   // 0 own colour .. 1 white, at the hit
  float time = 0.15f;   // s until it is gone
  float flinch = 0.1f;  // how much the unit squashes at the hit (0.1 = 10 %)
};

// A pickup's icon flying from where it was taken to its counter in the top bar.
struct PickupData {
  float time = 0.6f;  // s of the flight
  float size = 32;    // pixels at 720p
};

enum class TelegraphShape { Zone, Beam, Fan };
enum class TelegraphAt { Self, Ahead, Target };

// What one boss skill shows on the ground while the boss winds it up.
struct TelegraphData {
  TelegraphShape shape = TelegraphShape::Zone;
  TelegraphAt at = TelegraphAt::Self;
  float radius = 2;   // a zone's
  float ahead = 0;    // a zone's distance in front of the boss (at Ahead)
  float width = 1;    // a beam's, or a fan's lines
  float length = 10;  // a beam's or a fan's reach
  float spread = 0;   // a thin ring this far round the zone's centre (where more may fall)
};

struct TelegraphLookData {
  engine::Color fill{1, 0.1f, 0.05f, 0.3f}, rim{1, 0.2f, 0.05f, 0.9f};
  std::map<std::string, TelegraphData> skills;  // by TypeSkillBoss name
};

// A small shake of the camera when the hero takes a big hit (a setting, off by default).
struct ShakeData {
  float heroShare = 0.1f;   // a hit of at least this share of the hero's full health shakes
  float amplitude = 0.25f;  // units
  float time = 0.2f;        // s
};

struct EffectsData {
  int particles = 512;  // the particle pool: a full pool drops the oldest
  ShotLookData shots;
  BurstData muzzle, sparks, death;
  KillData kill;
  StruckData struck;
  PickupData pickup;
  TelegraphLookData telegraph;
  ShakeData shake;
};

}  // namespace grimward
