#pragma once
// The HTTP service on libcurl's multi interface. Single-threaded and non-blocking: Send() only
// prepares a transfer, Poll() (once per frame, main thread) drives all transfers one step and
// runs the callbacks of those that ended, so a callback never runs inside Send() or Abort()
// and never on another thread. Every request ends in exactly one callback, unless the client
// is destroyed first (pending callbacks are then dropped).
//
// Only https:// addresses are sent; anything else ends as Error with a log line. Certificate
// and host-name checks are always on and cannot be turned off. Log lines name the method,
// host and path only: never a query string, a header value or a body.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/services/Http.h"

namespace engine {

struct CurlHttpOptions {
  // A PEM file of certificates to trust instead of the system store, for requests to a
  // loopback address only (the dev server); every other host is checked against the system
  // store. Empty: the system store.
  std::string caFile;
  // The connect phase (TCP and TLS handshake) gives up after this, or after the request's
  // own time-out when that is shorter.
  int connectTimeoutSeconds = 10;
  // A response body beyond this ends the request as Error rather than filling memory.
  std::size_t maxBodyBytes = 32u << 20;
};

// Whether an address's host is a loopback one: localhost, 127.0.0.0/8 or [::1].
bool IsLoopbackUrl(std::string_view url);

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpOptions options = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Form fields: URL-encoded, or multipart when a field carries bytes or a file name, or any
  // value is longer than 256 characters. A field with bytes and no file name is sent as
  // "file.dat", type application/octet-stream unless its mime says otherwise.
  // rawBody: sent as it is with the given headers (Content-Type application/octet-stream
  // when the caller names none). A GET sends no body. The URL is used as built: existing
  // escapes stay, only bytes that may not appear in a URL (spaces, controls, non-ASCII,
  // "<>\^`{|}) are percent-escaped. timeoutSeconds <= 0 means the default 15 s. Redirects are
  // not followed: a 3xx answer is delivered as it is.
  std::uint64_t Send(HttpRequestSpec spec, std::function<void(const HttpResult&)> done) override;
  // A request that has not ended yet ends as Aborted (delivered at the next Poll). Unknown
  // or ended requests are left alone.
  void Abort(std::uint64_t id) override;
  void Poll() override;

  // Queued until the next Poll hands it to curl, then Processing, then the end state until
  // its callback has run; Initial for unknown or delivered requests.
  HttpState State(std::uint64_t id) const;
  // Requests whose callback has not run yet.
  std::size_t Pending() const { return transfers_.size(); }

 private:
  struct Transfer;
  void End(Transfer& t, HttpState state, std::string error);
  void Collect(Transfer& t, int code);

  CurlHttpOptions options_;
  void* multi_ = nullptr;
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::uint64_t> ended_;  // in the order they ended
  bool anyQueued_ = false;
};

// "https://host/path" from a URL: no user info, query or fragment; for log lines.
std::string UrlForLog(std::string_view url);
// The URL with bytes that are illegal in a URL percent-escaped; everything else (including
// existing "%xx" escapes and reserved characters) as it was.
std::string EscapeIllegalUrlBytes(std::string_view url);

}  // namespace engine
