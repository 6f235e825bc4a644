#include "store/common/DebugLog.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/services/Log.h"

namespace DebugLog {

namespace {
void Colour(std::string_view name, std::string_view text) {
  // The text is passed as an argument, so braces inside it are not read as placeholders.
  engine::Log().Info("<color={}>{}</color>", name, text);
}

#ifdef NDEBUG
bool dumpBodies = false;
#else
bool dumpBodies = true;
#endif

bool Hidden(const std::string& key) {
  // Names match exactly and with case, except that any key starting with "card_" is hidden.
  return key == "url" || key == "token" || key == "order_no" || key == "cvc" ||
         key.rfind("card_", 0) == 0;
}

// Answers nested deeper than this are not walked nor printed (printing recurses): no answer
// of ours comes close.
constexpr int kMaxLoggedDepth = 64;

// The deepest nesting of objects and arrays in a JSON text, counted in one pass.
int Depth(std::string_view json) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : json) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// Walks with a list of its own, so a deep document cannot exhaust the stack.
void Blank(nlohmann::ordered_json& root) {
  std::vector<nlohmann::ordered_json*> todo{&root};
  while (!todo.empty()) {
    nlohmann::ordered_json& j = *todo.back();
    todo.pop_back();
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (Hidden(it.key()) && !it.value().is_null())
          it.value() = "***";
        else
          todo.push_back(&it.value());
      }
    } else if (j.is_array()) {
      for (auto& e : j) todo.push_back(&e);
    }
  }
}
}  // namespace

void Log(std::string_view text) { engine::Log().Write(engine::LogLevel::Info, text); }
void LogWarning(std::string_view text) { engine::Log().Write(engine::LogLevel::Warning, text); }
void LogError(std::string_view text) { engine::Log().Write(engine::LogLevel::Error, text); }

void Red(std::string_view text) { Colour("red", text); }
void Yellow(std::string_view text) { Colour("yellow", text); }
void Green(std::string_view text) { Colour("green", text); }
void Blue(std::string_view text) { Colour("blue", text); }
void Orange(std::string_view text) { Colour("orange", text); }
void Purple(std::string_view text) { Colour("purple", text); }
void Black(std::string_view text) { Colour("black", text); }
void Grey(std::string_view text) { Colour("grey", text); }

bool DumpBodies() { return dumpBodies; }
void SetDumpBodies(bool on) { dumpBodies = on; }

std::string Loggable(std::string_view body) {
  if (!engine::Log().Enabled(engine::LogLevel::Error)) return {};
  return dumpBodies ? Redacted(body) : "<hidden>";
}

std::string Redacted(std::string_view json) {
  if (Depth(json) > kMaxLoggedDepth)
    return "<" + std::to_string(json.size()) + " bytes, nested too deep>";
  auto j = nlohmann::ordered_json::parse(json.begin(), json.end(), nullptr, false);
  if (j.is_discarded()) return "<" + std::to_string(json.size()) + " bytes, not JSON>";
  Blank(j);
  return j.dump();
}

}  // namespace DebugLog
