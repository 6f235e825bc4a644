/*
 * Runs HTTPS requests over curl's multi interface without blocking the caller. Send checks a
 * request, prepares its curl handle and leaves it queued; Poll starts queued transfers, moves
 * data, collects results and then calls the callbacks. Refusals, aborts, failures and answers all
 * pass through End, which only lists the id, so callbacks run from Poll and not from inside Send
 * or Abort. Nothing progresses unless Poll is called regularly. The URL helpers shorten addresses
 * for logs, escape bytes and recognise loopback hosts.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

#include "engine/services/Log.h"

namespace engine {
namespace {

constexpr int kDefaultTimeoutSeconds = 15;
// In characters: a form value of 256 still goes out URL-encoded, one of 257 turns the whole form
// into multipart.
constexpr std::size_t kLongValueForMultipart = 256;

const char* MethodName(HttpRequestSpec::Method m) {
  return m == HttpRequestSpec::Post ? "POST" : "GET";
}

const char* StateName(HttpState s) {
  switch (s) {
    case HttpState::Initial:
      return "Initial";
    case HttpState::Queued:
      return "Queued";
    case HttpState::Processing:
      return "Processing";
    case HttpState::Finished:
      return "Finished";
    case HttpState::Error:
      return "Error";
    case HttpState::Aborted:
      return "Aborted";
    case HttpState::ConnectionTimedOut:
      return "ConnectionTimedOut";
    case HttpState::TimedOut:
      return "TimedOut";
  }
  return "?";
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The length check comes first because std::equal reads as many characters from text as prefix
  // has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values, which bytes above 0x7f would be where char
           // is signed.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// Characters, not bytes, of UTF-8 text: "金" counts once.
std::size_t CharacterCount(std::string_view utf8) {
  // Skips continuation bytes, which have the form 10xxxxxx: of the three bytes E9 87 91 only the
  // first counts.
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  }));
}

// A line break inside a header would end it and begin another, so Send refuses such names and
// values.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Reason phrases for answers that carry none (HTTP/2 has no status text).
std::string_view StandardReason(long status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

void GlobalInit() {
  // Several clients, even on different threads, share this one initialisation.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* AsMulti(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

// Reduces an address to host and path, so queries, fragments and user parts stay out of the logs:
// user:pw@host/a?k=1 after the scheme becomes host/a. The query is cut first, so a slash or @
// inside it cannot be taken for part of the address.
std::string UrlForLog(std::string_view url) {
  std::size_t start = url.find("://");
  start = start == std::string_view::npos ? 0 : start + 3;
  std::string_view rest = url.substr(start);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string out(authority);
  if (slash != std::string_view::npos) out += rest.substr(slash);
  return out;
}

std::string EscapeIllegalUrlBytes(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    // The percent sign is not in the set, so text that is already escaped is not escaped twice.
    const bool illegal = c <= 0x20 || c >= 0x7f ||
                         std::string_view("\"<>\\^`{|}").find(ch) != std::string_view::npos;
    if (illegal) {
      out += '%';
      // High half, then low half: byte 0xE9 gives 14 and 9, so %E9.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// One request from Send to its callback, owning its curl objects. curl keeps raw pointers to this
// object and its buffers, so it lives on the heap behind a unique_ptr and must not move.
struct CurlHttpClient::Transfer {
  std::uint64_t id = 0;
  std::string what;  // "POST host/path", for log lines
  std::function<void(const HttpResult&)> done;
  HttpResult result;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string url, body;
  std::size_t maxBody = 0;
  bool inMulti = false;
  bool bodyTooLarge = false;
  std::array<char, CURL_ERROR_SIZE> errorText{};

  ~Transfer() {
    // The easy handle refers to the form and the header list, so it is cleaned up before them. It
    // must have left the multi handle by then.
    if (easy) curl_easy_cleanup(easy);
    curl_mime_free(mime);
    curl_slist_free_all(headers);
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    // Checked before storing, so the body never grows past the limit: with a limit of 100 and 90
    // held, a piece of 20 is refused whole.
    if (t.result.body.size() + n > t.maxBody) {
      t.bodyTooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    t.result.body.append(data, n);
    return n;
  }

  // Keeps the reason phrase of the last status line (a 100 Continue may come first).
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
      // A new status line starts a new response, so what an earlier one left is dropped.
      t.result.body.clear();
      t.result.statusText.clear();
      const std::size_t sp1 = line.find(' ');
      // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13. A line
      // without a second space leaves the text empty, and Collect fills it in.
      const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
      if (sp2 != std::string_view::npos) {
        std::string_view reason = line.substr(sp2 + 1);
        while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n'))
          reason.remove_suffix(1);
        t.result.statusText = std::string(reason);
      }
    }
    return n;
  }
};

// Decides by the text alone, with no name lookup, whether the host is this machine; Send uses it
// to limit where the extra CA file applies.
bool IsLoopbackUrl(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (rest.find('@') != std::string_view::npos) return false;  // no user part on ours
  std::string_view host = rest;
  if (host.starts_with('[')) {
    // Handled before the port is cut off, since the address itself contains colons. With no
    // closing bracket, npos + 1 wraps to 0 and the empty host does not match.
    host = host.substr(0, host.find(']') + 1);
    return host == "[::1]";
  }
  host = host.substr(0, host.find(':'));
  if (host == "localhost") return true;
  // 127.a.b.c with every part a number below 256.
  if (!host.starts_with("127.")) return false;
  int parts = 0;
  for (std::size_t i = 0; i <= host.size();) {
    std::size_t end = std::min(host.find('.', i), host.size());
    std::string_view part = host.substr(i, end - i);
    // The limits on length and digits come before stoi, so it can neither throw nor overflow.
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(std::string(part)) > 255)
      return false;
    ++parts;
    i = end + 1;
  }
  // Short forms such as 127.1 are refused.
  return parts == 4;
}

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {
  GlobalInit();
  multi_ = curl_multi_init();
  if (!multi_) Log().Error("HTTP: curl_multi_init failed; every request will end as Error");
}

// Requests still open are dropped without calling their callbacks. Handles leave the multi handle
// first, then the transfers free them, and the multi handle goes last.
CurlHttpClient::~CurlHttpClient() {
  for (auto& [id, t] : transfers_) {
    if (t->inMulti) curl_multi_remove_handle(AsMulti(multi_), t->easy);
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(AsMulti(multi_));
}

// The single way out for a transfer. It stays in transfers_, so State still answers until Poll
// delivers it. Call it once per transfer, as each call adds the id to ended_.
void CurlHttpClient::End(Transfer& t, HttpState state, std::string error) {
  if (t.inMulti) {
    curl_multi_remove_handle(AsMulti(multi_), t.easy);
    t.inMulti = false;
  }
  t.result.state = state;
  t.result.error = std::move(error);
  // Only a finished request keeps its answer; a partial body or status from a failed one is not
  // handed on.
  if (state != HttpState::Finished) {
    t.result.status = 0;
    t.result.statusText.clear();
    t.result.body.clear();
  }
  ended_.push_back(t.id);
}

// Returns an id even for a refused request; the refusal reaches the callback as Error on the next
// Poll.
std::uint64_t CurlHttpClient::Send(HttpRequestSpec spec,
                                   std::function<void(const HttpResult&)> done) {
  const std::uint64_t id = nextId_++;
  auto owned = std::make_unique<Transfer>();
  Transfer& t = *owned;
  t.id = id;
  t.done = std::move(done);
  t.what = std::string(MethodName(spec.method)) + " " + UrlForLog(spec.url);
  t.maxBody = options_.maxBodyBytes;
  t.result.state = HttpState::Queued;
  // Stored before the checks, so that a refused request can be found and delivered by Poll. The
  // reference t stays valid because only the pointer moves.
  transfers_.emplace(id, std::move(owned));

  auto refuse = [&](std::string why) {
    Log().Error("HTTP {} refused: {}", t.what, why);
    End(t, HttpState::Error, std::move(why));
    return id;
  };
  if (!StartsWithNoCase(spec.url, "https://")) return refuse("only https:// addresses are allowed");
  // A colon in a name would shift where the value begins, so it is refused along with empty names
  // and line breaks.
  for (const auto& [name, value] : spec.headers) {
    if (name.empty() || HasLineBreak(name) || name.find(':') != std::string::npos ||
        HasLineBreak(value))
      return refuse("header \"" + (HasLineBreak(name) ? std::string("?") : name) +
                    "\" has a bad name or a line break in its value");
  }
  if (!multi_) return refuse("the HTTP client could not start");
  t.easy = curl_easy_init();
  if (!t.easy) return refuse("curl_easy_init failed");

  CURL* e = t.easy;
  t.url = EscapeIllegalUrlBytes(spec.url);
  const int timeout = spec.timeoutSeconds > 0 ? spec.timeoutSeconds : kDefaultTimeoutSeconds;
  // Keeps the connect limit between one second and the whole timeout: a total of 5 with an option
  // of 10 gives 5, an option of 0 gives 1.
  const int connectTimeout = std::max(1, std::min(timeout, options_.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText.data());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A redirect is handed to the caller as a finished answer, for example with status 302.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  // The extra CA file counts only for loopback hosts; other hosts are checked against curl's
  // default certificates.
  if (!options_.caFile.empty() && IsLoopbackUrl(t.url)) {
    curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout) * 1000L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout) * 1000L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

  bool hasContentType = false;
  for (const auto& [name, value] : spec.headers) {
    // The exact length of 12 turns the prefix test into a comparison of the whole name.
    hasContentType =
        hasContentType || (name.size() == 12 && StartsWithNoCase(name, "content-type"));
    // "Name;" is curl's way of sending a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    // curl copies the line, so the local string may go.
    t.headers = curl_slist_append(t.headers, line.c_str());
  }
  // No 100-continue round trip before large bodies.
  t.headers = curl_slist_append(t.headers, "Expect:");

  if (spec.method == HttpRequestSpec::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    if (spec.form) {
      const auto& fields = *spec.form;
      // One field with bytes, a file name or a long value is enough to send all fields as
      // multipart.
      const bool multipart = std::any_of(fields.begin(), fields.end(), [](const FormField& f) {
        return !f.bytes.empty() || !f.fileName.empty() ||
               CharacterCount(f.value) > kLongValueForMultipart;
      });
      if (multipart) {
        t.mime = curl_mime_init(e);
        for (const FormField& f : fields) {
          curl_mimepart* part = curl_mime_addpart(t.mime);
          curl_mime_name(part, f.name.c_str());
          // Such a field goes out as a file part, and its value is not used.
          if (!f.bytes.empty() || !f.fileName.empty()) {
            const char* data = f.bytes.empty() ? "" : reinterpret_cast<const char*>(f.bytes.data());
            // The data is copied with its explicit size, so zero bytes survive and the spec need
            // not outlive this call.
            curl_mime_data(part, data, f.bytes.size());
            curl_mime_filename(part, f.fileName.empty() ? "file.dat" : f.fileName.c_str());
            curl_mime_type(part, f.mime.empty() ? "application/octet-stream" : f.mime.c_str());
          } else {
            curl_mime_data(part, f.value.data(), f.value.size());
          }
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
      } else {
        for (const FormField& f : fields) {
          char* name = curl_easy_escape(e, f.name.data(), static_cast<int>(f.name.size()));
          char* value = curl_easy_escape(e, f.value.data(), static_cast<int>(f.value.size()));
          // Builds a body such as a=1&b=x%20y, with the separator only between pairs.
          if (!t.body.empty()) t.body += '&';
          t.body += name ? name : "";
          t.body += '=';
          t.body += value ? value : "";
          curl_free(name);
          curl_free(value);
        }
        // A content type given by the caller wins. The multipart branch adds none, because curl
        // writes that header with the boundary it chose.
        if (!hasContentType)
          t.headers =
              curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
      }
    } else {
      if (spec.rawBody) t.body = std::move(*spec.rawBody);
      if (!hasContentType)
        t.headers = curl_slist_append(t.headers, "Content-Type: application/octet-stream");
    }
    if (!t.mime) {
      // curl does not copy this buffer, so t.body must stay unchanged until the transfer ends. The
      // explicit size lets it contain zero bytes.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    }
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

  // The handle is not started here; the next Poll adds it to the multi handle.
  anyQueued_ = true;
  Log().Debug("HTTP {} queued", t.what);
  return id;
}

void CurlHttpClient::Abort(std::uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  Transfer& t = *it->second;
  // A request that has already ended keeps its outcome and is not listed a second time. An aborted
  // one still gets its callback, with state Aborted.
  if (t.result.state != HttpState::Queued && t.result.state != HttpState::Processing) return;
  Log().Debug("HTTP {} aborted", t.what);
  End(t, HttpState::Aborted, "Request aborted");
}

// Turns curl's result into a final state. An HTTP error such as 404 is still Finished, since the
// server answered; the error states are for requests without a complete answer.
void CurlHttpClient::Collect(Transfer& t, int code) {
  const auto rc = static_cast<CURLcode>(code);
  if (rc == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.result.status = static_cast<int>(status);
    if (t.result.statusText.empty()) t.result.statusText = std::string(StandardReason(status));
    Log().Debug("HTTP {} answered {}", t.what, status);
    End(t, HttpState::Finished, "");
    return;
  }
  // The buffer starts zeroed and stays so when curl has no detail to give, so the general text for
  // the code is used then.
  std::string error = t.errorText[0] ? std::string(t.errorText.data()) : curl_easy_strerror(rc);
  HttpState state = HttpState::Error;
  if (rc == CURLE_OPERATION_TIMEDOUT) {
    // The request never started going out: the connect phase (TCP and TLS) ran out of time.
    // Not the TLS handshake time: that is zero on a reused connection too.
    curl_off_t preTransfer = 0;
    curl_easy_getinfo(t.easy, CURLINFO_PRETRANSFER_TIME_T, &preTransfer);
    state = preTransfer == 0 ? HttpState::ConnectionTimedOut : HttpState::TimedOut;
  } else if (t.bodyTooLarge) {
    // Replaces curl's general write error, which would not tell that OnBody stopped the transfer.
    error = "response body larger than " + std::to_string(t.maxBody) + " bytes";
  }
  Log().Warning("HTTP {} ended {}: {}", t.what, StateName(state), error);
  End(t, state, std::move(error));
}

// Drives everything and returns without waiting for the network. Call it from outside the
// callbacks' own work at a steady pace, since timeouts too are noticed only here.
void CurlHttpClient::Poll() {
  if (transfers_.empty()) return;
  if (anyQueued_) {
    anyQueued_ = false;
    for (auto& [id, t] : transfers_) {
      if (t->result.state != HttpState::Queued) continue;
      if (curl_multi_add_handle(AsMulti(multi_), t->easy) != CURLM_OK) {
        Log().Warning("HTTP {} could not start", t->what);
        // End leaves transfers_ untouched, so this loop's iterator stays valid.
        End(*t, HttpState::Error, "curl_multi_add_handle failed");
        continue;
      }
      t->inMulti = true;
      t->result.state = HttpState::Processing;
    }
  }
  // Ended transfers stay in the map until delivered below, so equal sizes mean none is live: with
  // 3 transfers and 3 ended, curl is not called.
  if (transfers_.size() > ended_.size()) {
    int running = 0;
    curl_multi_perform(AsMulti(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(AsMulti(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      // End removes the handle, which invalidates msg, so the result is passed by value and msg is
      // not used afterwards.
      if (t) Collect(*t, msg->data.result);
    }
  }
  // Callbacks may send or abort; what they start is handled from the next Poll on.
  std::vector<std::uint64_t> ended;
  // Ids ended by a callback go into the emptied list and not into the one being walked.
  ended.swap(ended_);
  for (std::uint64_t id : ended) {
    // Taken out of the map before the callback, so the callback can send or abort freely, and
    // State already gives Initial for this id. The result lives only until the callback returns,
    // so it must copy what it keeps.
    auto node = transfers_.extract(id);
    if (node.empty()) continue;
    std::unique_ptr<Transfer> t = std::move(node.mapped());
    if (t->done) t->done(t->result);
  }
}

HttpState CurlHttpClient::State(std::uint64_t id) const {
  auto it = transfers_.find(id);
  // Initial stands for unknown ids and also for requests already delivered.
  return it == transfers_.end() ? HttpState::Initial : it->second->result.state;
}

}  // namespace engine
