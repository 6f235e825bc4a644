#pragma once
// The store's logging front: plain lines and colour-tagged lines to the engine log.

#include <string>
#include <string_view>

namespace DebugLog {

inline constexpr std::string_view End = "</color>";
inline constexpr std::string_view HttpRequest = "<color=#00C4FDFF>";
inline constexpr std::string_view HttpResponse = "<color=#8D6DFFFF>";
inline constexpr std::string_view HttpWarning = "<color=yellow>";
inline constexpr std::string_view HttpError = "<color=orange>";
inline constexpr std::string_view Deposit = "<color=purple>";
inline constexpr std::string_view DepositWarning = "<color=yellow>";
inline constexpr std::string_view DepositError = "<color=orange>";

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

void Red(std::string_view text);
void Yellow(std::string_view text);
void Green(std::string_view text);
void Blue(std::string_view text);
void Orange(std::string_view text);
void Purple(std::string_view text);
void Black(std::string_view text);
void Grey(std::string_view text);

// Response bodies may carry payment addresses, tokens and order numbers, so they are dumped
// only in developer builds, and then with those members blanked.
bool DumpBodies();
void SetDumpBodies(bool on);
// The text with the values of "url", "token", "order_no", "cvc" and every "card_*" member
// replaced by "***" (at any depth). Text that is not JSON is replaced as a whole.
std::string Redacted(std::string_view json);
// What may be logged of an answer body: Redacted when bodies are dumped, else "<hidden>";
// empty while the log is off, so a quiet process does not parse every answer twice.
std::string Loggable(std::string_view body);

}  // namespace DebugLog
