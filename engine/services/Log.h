#pragma once
// The log service. A line below the current level costs one comparison: nothing is
// formatted and nothing is allocated. Registered secrets are blanked out of every line
// before any sink sees it.

#include <spdlog/fmt/fmt.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

std::string_view LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Keeps every line it receives; for tests.
class CaptureSink : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view line) override;
  std::vector<Line> lines() const;
  bool Contains(std::string_view needle) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

class Logger {
 public:
  static Logger& Get();

  LogLevel level() const { return level_; }
  void set_level(LogLevel level) { level_ = level; }
  bool Enabled(LogLevel level) const { return level >= level_; }

  template <class... A>
  void Debug(fmt::format_string<A...> f, A&&... a) {
    if (Enabled(LogLevel::Debug))
      Emit(LogLevel::Debug, fmt::vformat(f, fmt::make_format_args(a...)));
  }
  template <class... A>
  void Info(fmt::format_string<A...> f, A&&... a) {
    if (Enabled(LogLevel::Info)) Emit(LogLevel::Info, fmt::vformat(f, fmt::make_format_args(a...)));
  }
  template <class... A>
  void Warning(fmt::format_string<A...> f, A&&... a) {
    if (Enabled(LogLevel::Warning))
      Emit(LogLevel::Warning, fmt::vformat(f, fmt::make_format_args(a...)));
  }
  template <class... A>
  void Error(fmt::format_string<A...> f, A&&... a) {
    if (Enabled(LogLevel::Error))
      Emit(LogLevel::Error, fmt::vformat(f, fmt::make_format_args(a...)));
  }
  // Writes an already formatted line.
  void Write(LogLevel level, std::string_view line) {
    if (Enabled(level)) Emit(level, std::string(line));
  }

  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // Turns the console (stderr) sink on or off; on by default.
  void SetConsole(bool on);
  // Any occurrence of this text in a later line is replaced with "***" (empty texts and
  // texts shorter than 4 characters are ignored: they would blank ordinary words).
  void RegisterSecret(std::string secret);
  void ClearSecrets();

 private:
  Logger();
  void Emit(LogLevel level, std::string line);

  LogLevel level_ = LogLevel::Info;
  std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
  std::vector<std::string> secrets_;
  std::shared_ptr<void> console_;
  bool consoleOn_ = true;
};

inline Logger& Log() { return Logger::Get(); }

}  // namespace engine
