/*
 * Carries a log line from a Logger call to its outputs. Once the level check in the header passes,
 * Emit takes the mutex, blanks registered secrets, then hands the line to the console and to each
 * added sink. Sinks, secrets and the console switch share that mutex, so changes apply between
 * lines, never within one.
 */
#include "engine/services/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      return "off";
  }
  return "?";
}

// Copies the text, since the view need not outlive the call.
void CaptureSink::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(line)});
}

// Returns a copy, so the caller can walk it while other threads keep writing.
std::vector<CaptureSink::Line> CaptureSink::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool CaptureSink::Contains(std::string_view needle) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(needle) != std::string::npos; });
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

namespace {
spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}
}  // namespace

Logger& Logger::Get() {
  static Logger logger;
  return logger;
}

Logger::Logger() {
  auto console = std::make_shared<spdlog::logger>(
      "grimward", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  console->set_pattern("[%H:%M:%S.%e] [%l] %v");
  // Lets everything through here, because level_ has already filtered the line.
  console->set_level(spdlog::level::trace);
  console_ = console;
}

void Logger::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

void Logger::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(mutex_);
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Logger::SetConsole(bool on) {
  std::lock_guard lock(mutex_);
  consoleOn_ = on;
}

void Logger::RegisterSecret(std::string secret) {
  if (secret.size() < 4) return;
  std::lock_guard lock(mutex_);
  if (std::find(secrets_.begin(), secrets_.end(), secret) == secrets_.end()) {
    secrets_.push_back(std::move(secret));
  }
}

void Logger::ClearSecrets() {
  std::lock_guard lock(mutex_);
  secrets_.clear();
}

void Logger::Emit(LogLevel level, std::string line) {
  std::lock_guard lock(mutex_);
  for (const auto& s : secrets_) {
    // Resumes after the inserted stars: with the secret "abcd", "key=abcd!" becomes "key=***!" and
    // the search goes on at 7.
    for (auto pos = line.find(s); pos != std::string::npos; pos = line.find(s, pos + 3)) {
      line.replace(pos, s.size(), "***");
    }
  }
  if (consoleOn_) static_cast<spdlog::logger*>(console_.get())->log(ToSpd(level), line);
  // The mutex is still held, so a sink's Write must not log through this Logger or change its
  // sinks: one thread cannot lock a std::mutex twice.
  for (auto& sink : sinks_) sink->Write(level, line);
}

}  // namespace engine
