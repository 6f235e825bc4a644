#include "app/SaveLog.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "app/SaveDump.h"
#include "engine/codec/Crypto.h"
#include "game/foundation/KeySave.h"

namespace grimward {

namespace {
std::size_t Occurrences(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++n;
  return n;
}
}  // namespace

std::string SaveLogLine(const engine::SettingsStore& store, bool done) {
  std::string line = done ? "save: done" : "save: begin";
  for (const char* key :
       {KeySave::Gold, KeySave::Gem, KeySave::Exp, KeySave::LevelPlayer, KeySave::turnEnemy})
    line += " " + std::string(key) + "=" + std::to_string(store.GetInt(key, 0));
  // The pieces in the backpack and worn, so a sale or a merge split over two writes shows.
  for (auto [name, key] :
       {std::pair{"pieces", KeySave::DataItemBuy}, std::pair{"worn", KeySave::DataItemUsed}})
    line += " " + std::string(name) + "=" +
            std::to_string(Occurrences(store.GetString(key, ""), "\"idItem\""));
  line += " keys=" + std::to_string(store.Entries().size()) +
          " sha1=" + engine::codec::Sha1Hex(DumpText(store) + "\n") + "\n";
  return line;
}

void LogSave(const engine::SettingsStore& store, bool done,
             const std::function<void(std::string_view)>& out) {
  out(SaveLogLine(store, done));
}

void LogSaveToStderr(const engine::SettingsStore& store, bool done) {
  std::fflush(stderr);
  LogSave(store, done, [](std::string_view line) {
    // One write call: a line this short goes out whole or not at all.
    while (!line.empty()) {
      const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      line.remove_prefix(static_cast<std::size_t>(n));
    }
  });
}

}  // namespace grimward
