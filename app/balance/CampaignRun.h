#pragma once
// Plays the campaigns of the balance command: one child process per seed (this program again,
// headless, with --autoplay --campaign on a fresh save of its own), at most `jobs` at once, with
// a progress line on stderr. Each child writes its report, its ledger and its errors to files in
// the run's folder.

#include <cstdint>
#include <string>
#include <vector>

namespace grimward::balance {

struct CampaignPlan {
  std::string program;  // the executable to run
  std::string folder;   // where the saves and outputs go
  std::vector<std::uint32_t> seeds;
  int maps = 8;
  std::string policy = "basic";
  std::string content;  // the content folder, passed on
  int jobs = 1;
};

struct CampaignOutput {
  std::uint32_t seed = 0;
  bool ok = false;      // exited with 0
  std::string failure;  // "exit code 1", "signal 11"
  std::string report, ledger, errors;
  long peakKilobytes = 0;  // the child's peak resident memory
  double wallSeconds = 0;
};

// The arguments of a seed's child (the program first).
std::vector<std::string> ChildArguments(const CampaignPlan& plan, std::uint32_t seed);

// Runs every seed; the outputs are in seed order. Stops early (the children ended, the outputs
// of those not run marked failed) when interrupted by SIGINT or SIGTERM.
std::vector<CampaignOutput> RunCampaigns(const CampaignPlan& plan);

}  // namespace grimward::balance
