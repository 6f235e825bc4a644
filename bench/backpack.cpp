// The backpack with 300 pieces: opening the equipment panel (the sort of the backpack and the
// refresh of its grid, cells made on the first opening and reused after), and the saved
// "DataItemBuy" text encoded and decoded, and one purchase while the grid shows them. Targets:
// opening median <= 2 ms; encode and decode <= 200 us each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "bench/HomeWorld.h"
#include "game/foundation/SavedJson.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/PiecesForm.h"

namespace {
using namespace engine;

constexpr int kPieces = 300;

// Pieces of every item at levels 1 to 5, in a shuffled order.
std::vector<ReadDataItem> Pieces(const std::vector<DataItem>& items) {
  std::vector<ReadDataItem> out;
  for (int i = 0; i < kPieces; ++i) {
    int id = i % static_cast<int>(items.size());
    ReadDataItem p = backpack::NewPiece(items[static_cast<std::size_t>(id)], id, 1 + i % 5);
    p.serial = static_cast<std::uint64_t>(i + 1);
    out.push_back(p);
  }
  std::shuffle(out.begin(), out.end(), std::mt19937(7));
  return out;
}

void BM_BackpackOpen300(benchmark::State& state) {
  Log().set_level(LogLevel::Warning);
  HomeWorld home;
  World& world = home.world;
  BackpackControl& bp = *BackpackControl::Instance();
  GameObject& panel = *world.Find("Canvas/PanelEquipment");
  const std::vector<ReadDataItem> shuffled = Pieces(bp.dataDefault);
  for (auto _ : state) {
    state.PauseTiming();
    panel.SetActive(false);
    bp.ListDataItemBuy = shuffled;
    state.ResumeTiming();
    bp.Arrange();
    panel.SetActive(true);  // the grid is filled as the panel opens
    benchmark::DoNotOptimize(bp.ListItemBuy.size());
  }
  if (bp.ListItemBuy.size() != kPieces) state.SkipWithError("the grid did not fill");
}
BENCHMARK(BM_BackpackOpen300)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// One piece bought while the equipment panel shows 300: the list kept in order, the saved text
// written and the grid brought up to date.
void BM_BackpackBuyWithGridShown300(benchmark::State& state) {
  Log().set_level(LogLevel::Warning);
  HomeWorld home;
  World& world = home.world;
  BackpackControl& bp = *BackpackControl::Instance();
  GameObject& panel = *world.Find("Canvas/PanelEquipment");
  bp.ListDataItemBuy = Pieces(bp.dataDefault);
  bp.Arrange();
  panel.SetActive(true);
  const std::vector<ReadDataItem> shown = bp.ListDataItemBuy;
  for (auto _ : state) {
    state.PauseTiming();
    bp.ListDataItemBuy = shown;
    bp.LoadAllItemBuy();
    state.ResumeTiming();
    bp.BuyItem(0, 3);
    benchmark::DoNotOptimize(bp.ListItemBuy.size());
  }
  if (bp.ListItemBuy.size() != kPieces + 1) state.SkipWithError("the grid did not grow");
}
BENCHMARK(BM_BackpackBuyWithGridShown300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

std::vector<DataItem> Items() {
  std::vector<DataItem> items(12);
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i].stats.Damage = 10 + static_cast<int>(i);
    items[i].stats.Health = 100 * static_cast<int>(i % 3);
    items[i].stats.CritRate = static_cast<int>(i % 2);
    items[i].type = static_cast<typeItem>(i % 6);
  }
  return items;
}

void BM_DataItemBuyEncode300(benchmark::State& state) {
  const auto list = Pieces(Items());
  for (auto _ : state) benchmark::DoNotOptimize(backpack::PiecesForm::Encode(list));
}
BENCHMARK(BM_DataItemBuyEncode300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_DataItemBuyDecode300(benchmark::State& state) {
  const std::string text = backpack::PiecesForm::Encode(Pieces(Items()));
  std::vector<ReadDataItem> back;
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(backpack::PiecesForm::Decode(text, back, error));
    benchmark::DoNotOptimize(back.data());
  }
  if (back.size() != kPieces) state.SkipWithError("decode lost pieces");
}
BENCHMARK(BM_DataItemBuyDecode300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
