#pragma once
// The store's random source. Its draws make user ids, order ids, nonces and session ids, which
// must not be guessable, so they come from the OS CSPRNG; the game's seedable generator is
// neither used nor reseeded here.

class RandomCenter {
 public:
  static RandomCenter& Instance();

  // Seeds the current world's game generator (kept for callers that want it; nothing here
  // depends on that generator).
  void InitState(int seed);
  // A float in [0, 1].
  float GetRandom();
  // A float in [min, max].
  float GetFloatRange(float min, float max);
  // An int in [min, max); min when the range is empty.
  int GetIntRange(int min, int max);

 private:
  RandomCenter() = default;
};
