// Save() after one changed key on a store the size of a real save: ~30 keys, some of them
// JSON lists of several kB. This is the write-through path every panel takes on a change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/SqliteSettingsStore.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

std::string JsonList(int items, int seed) {
  std::string s = R"({"Items":[)";
  for (int i = 0; i < items; ++i) {
    if (i) s += ',';
    s += R"({"id":)" + std::to_string(i) + R"(,"level":)" + std::to_string((i * seed) % 50) +
         R"(,"isUnlock":true,"name":"item )" + std::to_string(i) + R"("})";
  }
  return s + "]}";
}

void Fill(SettingsStore& s) {
  const char* ints[] = {
      "Gold",      "Gem",    "LevelPlayer", "Exp",      "turnEnemy", "Tutorial", "KeySound",
      "KeyMusic",  "KeyBox", "numSpin",     "timeSpin", "numSoul",   "DayLogin", "Grimward_UserId",
      "WheelSpin", "CupRank"};
  for (int v = 100; auto* k : ints) s.SetInt(k, v++);
  const char* lists[] = {"DataHeroes",    "DataNPC1",    "DataDragons",
                         "DataEyed",      "DataItemBuy", "DataItemUsed",
                         "DataIMissions", "DataBrid",    "DataArenaRank"};
  int i = 0;
  for (auto* k : lists) {  // about 1.4 to 10 kB each
    s.SetString(k, JsonList(20 + 15 * i, i + 1));
    ++i;
  }
  s.SetString("NPCBoxGift", R"({"numClick":3,"timeNext":120})");
  s.SetString("inforRewardLogin", R"({"numDay":0,"isReward":false})");
  s.SetString("PendingOrders", JsonList(4, 7));
  s.SetString("DataArena", JsonList(60, 3));
  s.Save();
}

// Times every Save() on its own, so the median of single saves is reported beside the mean
// (the occasional checkpoint lands in the tail, not in the median).
template <class Change>
void RunSaves(benchmark::State& state, Change change) {
  char tmpl[] = "bench-store-XXXXXX";  // beside the build, on the disk a data folder is on
  const fs::path dir = fs::absolute(mkdtemp(tmpl));
  {
    SqliteSettingsStore store((dir / "save.db").string());
    if (!store.onDisk()) {
      state.SkipWithError("cannot open the store");
      return;
    }
    Fill(store);
    std::vector<double> us;
    us.reserve(1 << 16);
    int n = 0;
    for (auto _ : state) {
      change(store, ++n);
      auto t0 = std::chrono::steady_clock::now();
      if (!store.Save()) state.SkipWithError("save failed");
      us.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
      state.counters["p50_us"] = us[us.size() / 2];
      state.counters["p99_us"] = us[us.size() * 99 / 100];
    }
    state.counters["keys"] = static_cast<double>(store.Entries().size());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

void BM_SaveAfterOneChange(benchmark::State& state) {
  RunSaves(state, [](SettingsStore& s, int n) { s.SetInt("Gold", n); });
}
BENCHMARK(BM_SaveAfterOneChange)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A large list changed, as a backpack or mission update writes.
void BM_SaveAfterOneListChange(benchmark::State& state) {
  std::string list = JsonList(120, 5);
  RunSaves(state, [&](SettingsStore& s, int n) {
    list[20] = static_cast<char>('0' + n % 10);
    s.SetString("DataItemBuy", list);
  });
}
BENCHMARK(BM_SaveAfterOneListChange)->Unit(benchmark::kMicrosecond)->Repetitions(5);
}  // namespace
