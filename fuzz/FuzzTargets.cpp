/*
 * Ties target names to the functions that run them: one constant table serves both the full
 * listing and the lookup by name, and the log switch beside it is shared by the targets.
 */
#include "fuzz/FuzzTargets.h"

#include <array>

#include "engine/services/Log.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

int RecordCodecOne(const std::uint8_t* data, std::size_t size);
int SavedJsonOne(const std::uint8_t* data, std::size_t size);
int GameResponseOne(const std::uint8_t* data, std::size_t size);
int PayCenterOne(const std::uint8_t* data, std::size_t size);
int EnvelopeOne(const std::uint8_t* data, std::size_t size);
int DevServerOne(const std::uint8_t* data, std::size_t size);
int DataFilesOne(const std::uint8_t* data, std::size_t size);
int CardFieldsOne(const std::uint8_t* data, std::size_t size);

namespace {
// The size is fixed by hand: a ninth row fails to compile until 8 is raised, and a size raised
// alone leaves a row with a null run.
constexpr std::array<Target, 8> kTargets{{
    {"record_codec", RecordCodecOne},
    {"saved_json", SavedJsonOne},
    {"game_response", GameResponseOne},
    {"paycenter_records", PayCenterOne},
    {"envelope", EnvelopeOne},
    {"devserver_request", DevServerOne},
    {"data_files", DataFilesOne},
    {"card_fields", CardFieldsOne},
}};
}  // namespace

std::span<const Target> AllTargets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
  for (const auto& t : kTargets)
    if (t.name == name) return &t;
  return nullptr;
}

void QuietLog() {
  // The initializer runs on the first call only, so a target can call this for each input.
  static const bool once = [] {
    engine::Log().SetConsole(false);
    engine::Log().set_level(engine::LogLevel::Off);
    return true;
  }();
  (void)once;
}

}  // namespace fuzz
