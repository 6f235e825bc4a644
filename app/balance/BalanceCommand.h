#pragma once
// `grimward balance`: plays one campaign per seed, each on its own fresh save, and prints the
// difficulty curve map by map (docs/balance.md).

#include <cstdint>
#include <string>

namespace grimward::balance {

struct BalanceOptions {
  std::string seeds = "1-20";
  int maps = 8;
  std::string policy = "basic";
  std::string content;  // empty: the shipped assets
  int jobs = 0;         // 0: the machine's cores
  std::string report = "text";
  std::string plot;  // an SVG file to write, or empty
};

// "A-B" (A <= B) or "A", seeds from 1 up; false on anything else or more than 10,000 seeds.
bool ParseSeeds(const std::string& text, std::uint32_t& first, std::uint32_t& last);

// The whole command; returns the exit code (0, 1 on an error, 130 when interrupted).
int RunBalance(const BalanceOptions& options);

}  // namespace grimward::balance
