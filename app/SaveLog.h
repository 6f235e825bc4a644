#pragma once
// The save log of `--log-saves`: one line per write of the save, before it ("save: begin")
// and after it went through ("save: done"), read by the kill -9 check (scripts/kill-check.sh).

#include <functional>
#include <string>
#include <string_view>

#include "engine/services/SettingsStore.h"

namespace grimward {

// "save: done Gold=.. Gem=.. Exp=.. LevelPlayer=.. turnEnemy=.. pieces=.. worn=.. keys=..
// sha1=..\n": a few totals to read and the SHA-1 of the whole save as `store dump` prints it.
std::string SaveLogLine(const engine::SettingsStore& store, bool done);

// Hands the whole line to out in one piece. A kill can fall anywhere, so a line written in
// parts (the digest takes a while) could be cut and read as a save that never happened.
void LogSave(const engine::SettingsStore& store, bool done,
             const std::function<void(std::string_view)>& out);

// The line on stderr in one write.
void LogSaveToStderr(const engine::SettingsStore& store, bool done);

}  // namespace grimward
