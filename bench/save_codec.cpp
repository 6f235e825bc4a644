// Encoding and decoding the daily missions list, the largest saved list of the spine.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/foundation/JsonHelper.h"
#include "game/progression/MissionRecords.h"

namespace {

std::vector<DailyMission> SampleMissions() {
  auto list = CreateDailyMissions();
  // Gives the entries numbers of different lengths and both flag values: entry 3 gets 39 and is
  // claimed, entry 4 gets 52 and is not.
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i].numProcess = static_cast<int>(i * 13);
    list[i].isClaimed = i % 3 == 0;
  }
  return list;
}

void BM_MissionsEncodeDecode(benchmark::State& state) {
  const auto list = SampleMissions();
  // The target list and error text live outside the loop, so each decode writes over the result of
  // the one before, not into a fresh list.
  std::vector<DailyMission> back;
  std::string error;
  for (auto _ : state) {
    std::string text = JsonHelper::ToJson(list);
    bool ok = JsonHelper::TryFromJson(text, back, error);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(back.data());
  }
}
// Runs nine times and reports only the aggregates, such as mean, median and deviation.
BENCHMARK(BM_MissionsEncodeDecode)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_MissionsEncode(benchmark::State& state) {
  const auto list = SampleMissions();
  for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::ToJson(list));
}
BENCHMARK(BM_MissionsEncode)->Unit(benchmark::kMicrosecond);

void BM_MissionsDecode(benchmark::State& state) {
  // Encoded once before the loop, so only the decoding is timed.
  const std::string text = JsonHelper::ToJson(SampleMissions());
  std::vector<DailyMission> back;
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(JsonHelper::TryFromJson(text, back, error));
    benchmark::DoNotOptimize(back.data());
  }
}
BENCHMARK(BM_MissionsDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

// The JSON parser alone: the floor under any decode.
namespace {
// Uses the same text as BM_MissionsDecode but fills no mission records, so the gap between the two
// shows what the records add to the parsing.
void BM_ParseOnly(benchmark::State& state) {
  const std::string text = JsonHelper::ToJson(SampleMissions());
  for (auto _ : state) {
    auto j = engine::codec::SaveJson::parse(text);
    benchmark::DoNotOptimize(j.size());
  }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
