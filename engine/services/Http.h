#pragma once
// The HTTP service. Requests complete only inside Poll(), which the world calls once per
// frame on the main thread; callbacks never run on another thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpState {
  Initial = 0,
  Queued,
  Processing,
  Finished,
  Error,
  Aborted,
  ConnectionTimedOut,
  TimedOut
};

struct FormField {
  std::string name, value;
  std::vector<std::uint8_t> bytes;  // binary content makes the form multipart
  std::string fileName, mime;
};

struct HttpRequestSpec {
  enum Method { Get, Post } method = Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  // URL-encoded; multipart when a field carries bytes or a value is longer than 256 characters.
  std::optional<std::vector<FormField>> form;
  std::optional<std::string> rawBody;
  int timeoutSeconds = 15;
};

struct HttpResult {
  HttpState state = HttpState::Initial;
  int status = 0;
  std::string statusText, body, error;
  bool ok() const { return state == HttpState::Finished && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::uint64_t Send(HttpRequestSpec spec, std::function<void(const HttpResult&)> done) = 0;
  virtual void Abort(std::uint64_t id) = 0;
  // Advances transfers and runs the callbacks of those that ended.
  virtual void Poll() = 0;
};

}  // namespace engine
