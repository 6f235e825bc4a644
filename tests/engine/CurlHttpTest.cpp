// The real HTTP client against HTTPS servers on 127.0.0.1 inside the test process, with
// throwaway certificates made at start-up.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/services/Log.h"

namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// HttpState. A failed comparison then shows the number, for example "HttpState 7" for TimedOut.
void PrintTo(HttpState s, std::ostream* os) { *os << "HttpState " << static_cast<int>(s); }
}  // namespace engine

namespace {
using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A self-signed certificate that is its own CA, valid for the given subject names.
struct Cert {
  // Both handles belong to this object and are freed in its destructor. The file at pemPath is
  // not; the suite removes it together with its folder.
  X509* x509 = nullptr;
  EVP_PKEY* key = nullptr;
  std::string pemPath;

  Cert(const fs::path& dir, const std::string& name, const std::string& altNames) {
    key = EVP_EC_gen("P-256");
    x509 = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(x509, 2);
    // The serial is derived from the name, so the two certificates get different ones. The mask
    // keeps 31 bits, which makes the number non-negative.
    ASN1_INTEGER_set(X509_get_serialNumber(x509),
                     static_cast<long>(std::hash<std::string>{}(name)&0x7fffffff));
    // Valid from an hour ago until a day from now, so a small difference between clocks does not
    // matter.
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 86400);
    X509_set_pubkey(x509, key);
    X509_NAME* subject = X509_get_subject_name(x509);
    // The first -1 lets OpenSSL measure the text itself, and the second appends the entry at the
    // end.
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    // Issuer and subject are the same, which makes the certificate self-signed.
    X509_set_issuer_name(x509, subject);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject of the extension context are both this certificate, for the same reason.
    X509V3_set_ctx(&ctx, x509, x509, nullptr, nullptr, 0);
    // CA:TRUE is what lets a client accept this very certificate as its trusted root. The
    // alternative names decide which host or address it is valid for.
    const std::pair<int, std::string> exts[] = {
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,digitalSignature,keyCertSign"},
        {NID_ext_key_usage, "serverAuth"},
        {NID_subject_alt_name, altNames},
    };
    for (const auto& [nid, value] : exts) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
      X509_add_ext(x509, ext, -1);
      // X509_add_ext stores a copy, so the extension made here has to be freed in each round.
      X509_EXTENSION_free(ext);
    }
    // Signing comes after everything else is set, because the signature covers all of it and a
    // later change would break it.
    X509_sign(x509, key, EVP_sha256());
    pemPath = (dir / (name + ".pem")).string();
    FILE* f = std::fopen(pemPath.c_str(), "w");
    // Only the certificate is written, not the key. Clients need no more than this as their CA
    // file.
    PEM_write_X509(f, x509);
    std::fclose(f);
  }
  ~Cert() {
    X509_free(x509);
    EVP_PKEY_free(key);
  }
};

// What the server saw of the last request.
struct Seen {
  std::string method, path, target, contentType, body, token;
  std::map<std::string, std::string> params;
  std::map<std::string, httplib::MultipartFormData> files;
};

// Runs an HTTPS server on a thread of its own. Handlers go in through svr() before Start(), and
// Url() is of use only after it, when the port is known.
class Server {
 public:
  Server(const Cert& cert) : svr_(cert.x509, cert.key) {}
  ~Server() {
    // Handlers waiting in Hold() are let go first; otherwise stopping and joining would have to
    // wait until their time ran out.
    Release();
    svr_.stop();
    if (thread_.joinable()) thread_.join();
  }
  httplib::SSLServer& svr() { return svr_; }
  void Start() {
    // Idle connections are dropped after a second, which keeps the shutdown short. It is still
    // long enough for a test that sends its second request at once over the same connection.
    svr_.set_keep_alive_timeout(1);
    svr_.set_tcp_nodelay(true);
    // The system picks a free port. Binding happens here and not on the thread, so the port is
    // known before Start() returns.
    port_ = svr_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    while (!svr_.is_running()) std::this_thread::sleep_for(1ms);
  }
  std::string Url(std::string_view pathAndQuery) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
  }
  int port() const { return port_; }
  // Holds a handler until the server shuts down or the time runs out.
  void Hold(std::chrono::milliseconds most) {
    std::unique_lock lock(mutex_);
    // The condition is checked before waiting and after each wake-up, so a release that came
    // earlier and a spurious wake-up are both handled.
    cv_.wait_for(lock, most, [&] { return released_; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    // Notified after the lock is gone, so woken handlers do not run straight into a held mutex. A
    // release is final: no code sets the flag back.
    cv_.notify_all();
  }

 private:
  httplib::SSLServer svr_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
};

// A bare TCP listener: accepts and drops at once, or never accepts (the kernel still
// completes the TCP handshake, so the TLS handshake is what stalls).
class RawListener {
 public:
  explicit RawListener(bool dropEach) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which asks the kernel for a free one; getsockname then
    // reads back which one it chose.
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(fd_, 8);
    // Without the thread nobody calls accept, so a connection waits in the kernel's queue and the
    // client gets no answer to its handshake.
    if (dropEach) {
      thread_ = std::thread([this] {
        for (;;) {
          const int c = accept(fd_, nullptr, nullptr);
          // The flag is tested as well as the result, so a connection that arrives during shutdown
          // does not keep the loop going.
          if (c < 0 || stop_) break;
          close(c);
        }
      });
    }
  }
  ~RawListener() {
    // The order matters: the flag is set first, then shutdown wakes the blocked accept, then the
    // thread is joined. The descriptor is closed last, so its number cannot be reused while the
    // thread still works with it.
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(fd_);
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/x"; }

 private:
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Fills in only a name and a text value. The tests that send bytes build their field by hand.
FormField Field(std::string name, std::string value) {
  FormField f;
  f.name = std::move(name);
  f.value = std::move(value);
  return f;
}

// An address where nothing listens any more.
std::string ClosedPortUrl() {
  std::string url;
  {
    // The inner scope closes the listener before the function returns, so its port was real a
    // moment ago and now refuses connections.
    RawListener gone(false);
    url = gone.Url();
  }
  return url;
}

// The certificates and both servers are made once for the suite, while the log sink and the poll
// flag are new for each test. Handlers run on server threads and write to seen_; callbacks are
// expected on the test's own thread, inside Poll().
class CurlHttp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::signal(SIGPIPE, SIG_IGN);  // the test servers write to sockets the client closed
    // mkdtemp writes the folder's final name into this buffer, so it has to be an array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/grimward-http-XXXXXX";
    dir_ = new fs::path(mkdtemp(tmpl));
    // The tests connect by address, so the IP entry is what makes this certificate match. The
    // second one names only another host and therefore fails that check.
    good_ = new Cert(*dir_, "grimward-test", "DNS:localhost,IP:127.0.0.1");
    wrongName_ = new Cert(*dir_, "grimward-elsewhere", "DNS:elsewhere.invalid");
    server_ = new Server(*good_);
    // Handlers are installed before Start(), since the server thread reads them as soon as it
    // listens.
    Install(*server_);
    server_->Start();
    elsewhere_ = new Server(*wrongName_);
    elsewhere_->svr().Get("/x", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("should not be read", "text/plain");
    });
    elsewhere_->Start();
  }
  static void TearDownTestSuite() {
    // The servers go before the certificates they were made from, and deleting one also joins its
    // thread.
    delete server_;
    delete elsewhere_;
    delete good_;
    delete wrongName_;
    fs::remove_all(*dir_);
    delete dir_;
  }

  static void Install(Server& s) {
    auto record = [](const httplib::Request& req, httplib::Response& res) {
      // This runs on a server thread while the test reads from its own, hence the lock here and in
      // LastSeen().
      std::lock_guard lock(seenMutex_);
      // Cleared first, so that nothing of an earlier request can satisfy a check on this one.
      seen_ = {};
      seen_.method = req.method;
      seen_.path = req.path;
      seen_.target = req.target;
      seen_.contentType = req.get_header_value("Content-Type");
      seen_.token = req.get_header_value("X-Token");
      seen_.body = req.body;
      // A key that occurs more than once keeps its last value, because later ones overwrite it in
      // the map.
      for (const auto& [k, v] : req.params) seen_.params[k] = v;
      for (const auto& [k, v] : req.files) seen_.files[k] = v;
      res.set_content("{\"code\":0}", "application/json");
    };
    s.svr().Post("/echo", record);
    s.svr().Get("/echo", record);
    s.svr().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    s.svr().Get("/slow", [&s](const httplib::Request&, httplib::Response& res) {
      // Three seconds is longer than the time-outs the tests give this path, so the client always
      // gives up or aborts first. The server is captured by reference, which holds because its
      // destructor joins the thread.
      s.Hold(3s);
      res.set_content("late", "text/plain");
    });
    s.svr().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // Five times the limit of 1000 that the oversize test sets.
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
  }

  void SetUp() override {
    Log().SetConsole(false);
    Log().AddSink(sink_);
    // Debug is the most useful level here, because the checks that no secret is logged are to
    // cover the detailed lines as well.
    Log().set_level(LogLevel::Debug);
  }
  void TearDown() override {
    Log().RemoveSink(sink_);
    // Level and console belong to the shared log, so they are set again for the tests that follow.
    Log().set_level(LogLevel::Info);
    Log().SetConsole(true);
  }

  static CurlHttpOptions Trusting(const Cert& c) {
    CurlHttpOptions o;
    // The certificate is its own CA, so its file is all that the client needs in order to trust
    // that server.
    o.caFile = c.pemPath;
    return o;
  }

  // Sends one request and polls until its callback ran, checking where callbacks run.
  HttpResult Run(HttpClient& client, HttpRequestSpec spec) {
    HttpResult out;
    bool done = false;
    // The three expectations inside hold for each request sent through here: the callback comes
    // during Poll(), on the thread that polls, and only once.
    client.Send(std::move(spec), [&](const HttpResult& r) {
      EXPECT_TRUE(inPoll_) << "callback outside Poll";
      EXPECT_EQ(std::this_thread::get_id(), mainThread_);
      EXPECT_FALSE(done) << "second callback";
      out = r;
      done = true;
    });
    EXPECT_FALSE(done) << "callback inside Send";
    PollUntil(client, [&] { return done; });
    EXPECT_TRUE(done) << "no answer in time";
    return out;
  }
  // The default of five seconds is longer than the two seconds requests usually get, so a request
  // that times out still delivers its own result before the wait ends.
  template <class F>
  void PollUntil(HttpClient& client, F ready, std::chrono::seconds most = 5s) {
    // The steady clock is not affected by changes to the system time.
    const auto end = std::chrono::steady_clock::now() + most;
    while (!ready() && std::chrono::steady_clock::now() < end) {
      // True only while Poll() runs, which is how callbacks can tell whether they were called from
      // inside it.
      inPoll_ = true;
      client.Poll();
      inPoll_ = false;
      std::this_thread::sleep_for(1ms);
    }
  }
  // Returns a copy made under the lock, so the caller can look at it while the server handles
  // further requests.
  static Seen LastSeen() {
    std::lock_guard lock(seenMutex_);
    return seen_;
  }
  // The method is left at the spec's default, which the server sees as GET.
  static HttpRequestSpec Get(std::string url, int timeout = 2) {
    HttpRequestSpec s;
    s.url = std::move(url);
    s.timeoutSeconds = timeout;
    return s;
  }
  static HttpRequestSpec PostForm(std::string url, std::vector<FormField> fields) {
    HttpRequestSpec s;
    s.method = HttpRequestSpec::Post;
    s.url = std::move(url);
    s.form = std::move(fields);
    s.timeoutSeconds = 2;
    return s;
  }

  std::shared_ptr<CaptureSink> sink_ = std::make_shared<CaptureSink>();
  bool inPoll_ = false;
  // Set when the fixture is constructed, on the thread that also runs the test body.
  std::thread::id mainThread_ = std::this_thread::get_id();

  static inline fs::path* dir_ = nullptr;
  static inline Cert *good_ = nullptr, *wrongName_ = nullptr;
  static inline Server *server_ = nullptr, *elsewhere_ = nullptr;
  static inline std::mutex seenMutex_;
  static inline Seen seen_;
};

TEST_F(CurlHttp, UrlEncodedFormReachesTheServerWithHeaders) {
  CurlHttpClient client(Trusting(*good_));
  // The values contain a space, an ampersand and characters outside ASCII. An ampersand sent
  // unescaped would split the first field in two.
  auto spec =
      PostForm(server_->Url("/echo"), {Field("name", "pay pal&co"), Field("charge_id", "3"),
                                       Field("note", "金币 ✓"), Field("signature", "0a1b2c")});
  spec.headers = {{"AppVer", "1.2.3"}, {"X-Token", "tok"}};
  const HttpResult r = Run(client, spec);
  ASSERT_EQ(r.state, HttpState::Finished) << r.error;
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.statusText, "OK");
  EXPECT_EQ(r.body, "{\"code\":0}");
  Seen s = LastSeen();
  EXPECT_EQ(s.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(s.token, "tok");
  // The server has decoded the form by now, so these are the original values again.
  EXPECT_EQ(s.params["name"], "pay pal&co");
  EXPECT_EQ(s.params["charge_id"], "3");
  EXPECT_EQ(s.params["note"], "金币 ✓");
  // Field order is kept: the signature goes last.
  EXPECT_TRUE(s.body.starts_with("name=")) << s.body;
  EXPECT_NE(s.body.rfind("&signature=0a1b2c"), std::string::npos) << s.body;
}

TEST_F(CurlHttp, BytesOrLongValuesMakeTheFormMultipart) {
  CurlHttpClient client(Trusting(*good_));
  // These lie on either side of the limit: 256 characters still go as a plain form, 257 do not.
  const std::string v256(256, 'a'), v257(257, 'b');
  // 256 characters (not bytes: 200 of these take 600) is still a plain form.
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += "金";
  for (const std::string& value : {v256, wide}) {
    Run(client, PostForm(server_->Url("/echo"), {Field("k", value)}));
    Seen s = LastSeen();
    EXPECT_EQ(s.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(s.params["k"], value);
  }
  {
    // One long value changes the encoding of the whole form, so the short field next to it arrives
    // as a part as well.
    const HttpResult r =
        Run(client, PostForm(server_->Url("/echo"), {Field("a", "1"), Field("long", v257)}));
    ASSERT_EQ(r.state, HttpState::Finished) << r.error;
    Seen s = LastSeen();
    EXPECT_TRUE(s.contentType.starts_with("multipart/form-data")) << s.contentType;
    EXPECT_EQ(s.files["a"].content, "1");
    EXPECT_EQ(s.files["long"].content, v257);
    // A long text stays a text field: it gets no file name, unlike the bytes below.
    EXPECT_EQ(s.files["long"].filename, "");
  }
  {
    FormField file;
    file.name = "file";
    // The zero would cut the data short if it were treated as a C string, and the line break with
    // two dashes looks like the start of a multipart boundary.
    file.bytes = {0, 1, 2, 255, '\r', '\n', '-', '-'};
    const HttpResult r = Run(
        client, PostForm(server_->Url("/echo"), {Field("a", "1"), file, Field("signature", "ff")}));
    ASSERT_EQ(r.state, HttpState::Finished) << r.error;
    Seen s = LastSeen();
    EXPECT_TRUE(s.contentType.starts_with("multipart/form-data")) << s.contentType;
    // The length is given because the literal begins with a zero byte and would otherwise make an
    // empty string.
    EXPECT_EQ(s.files["file"].content, std::string("\0\1\2\xff\r\n--", 8));
    // The field sets neither a file name nor a type; both are supplied by the client.
    EXPECT_EQ(s.files["file"].filename, "file.dat");
    EXPECT_EQ(s.files["file"].content_type, "application/octet-stream");
    EXPECT_EQ(s.files["signature"].content, "ff");
  }
}

TEST_F(CurlHttp, RawJsonBodyGoesAsItIsWithItsHeaders) {
  CurlHttpClient client(Trusting(*good_));
  HttpRequestSpec spec;
  spec.method = HttpRequestSpec::Post;
  spec.url = server_->Url("/echo");
  // The Content-Type given by the caller must reach the server, with no form type in its place.
  spec.headers = {{"Content-Type", "application/json"}, {"X-Token", "t1"}};
  spec.rawBody = R"({"charge_id":"3","name":"paypal","signature":"ab"})";
  spec.timeoutSeconds = 2;
  const HttpResult r = Run(client, spec);
  ASSERT_EQ(r.state, HttpState::Finished) << r.error;
  Seen s = LastSeen();
  EXPECT_EQ(s.method, "POST");
  EXPECT_EQ(s.contentType, "application/json");
  EXPECT_EQ(s.token, "t1");
  // Compared byte for byte, since a body that was parsed and written again could differ in order
  // or spacing.
  EXPECT_EQ(s.body, *spec.rawBody);
}

TEST_F(CurlHttp, GetSendsTheQueryAsBuilt) {
  CurlHttpClient client(Trusting(*good_));
  // The query is already escaped. Escaping it again would turn %26 into %2526, and the plus sign
  // must stay as it is.
  const HttpResult r = Run(client, Get(server_->Url("/echo?signature=ab&picture=a%26b&x=1+2")));
  ASSERT_EQ(r.state, HttpState::Finished) << r.error;
  Seen s = LastSeen();
  EXPECT_EQ(s.method, "GET");
  EXPECT_EQ(s.target, "/echo?signature=ab&picture=a%26b&x=1+2");  // not escaped again
  EXPECT_EQ(s.params["picture"], "a&b");
  // Bytes that may not stand in a URL are escaped, nothing else.
  Run(client, Get(server_->Url("/echo?t=a b|ü")));
  // The space becomes %20, the bar %7C, and ü its two UTF-8 bytes C3 BC. The question mark and the
  // equals sign are left alone.
  EXPECT_EQ(LastSeen().target, "/echo?t=a%20b%7C%C3%BC");
}

TEST_F(CurlHttp, ErrorStatusesAreFinishedAnswers) {
  CurlHttpClient client(Trusting(*good_));
  const HttpResult r = Run(client, Get(server_->Url("/missing")));
  // Finished means that an answer arrived in full; whether it was a good one is for ok() and the
  // status to say.
  EXPECT_EQ(r.state, HttpState::Finished);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.statusText, "Not Found");
  EXPECT_EQ(r.body, "nope");
}

TEST_F(CurlHttp, TransportFailuresMapToTheirStates) {
  // Declared before the clients, so both listeners outlive every connection made to them.
  RawListener dropping(true), silent(false);
  CurlHttpOptions defaults;  // system store: our test certificate is not in it
  // The silent listener completes the TCP handshake, yet the result is a connection time-out:
  // waiting for TLS still counts as connecting.
  struct Case {
    const char* what;
    CurlHttpOptions options;
    std::string url;
    HttpState state;
    const char* errorHas;  // curl's own words (alternatives split by |)
  } cases[] = {
      {"no TLS handshake", Trusting(*good_), silent.Url(), HttpState::ConnectionTimedOut,
       "Connection timed out"},
      {"connection refused", Trusting(*good_), ClosedPortUrl(), HttpState::Error,
       "Couldn't connect"},
      // Dropped during the handshake: curl names it by the step that saw the drop.
      {"connection dropped", Trusting(*good_), dropping.Url(), HttpState::Error,
       "SSL|Connection reset"},
      {"untrusted certificate", defaults, server_->Url("/echo"), HttpState::Error,
       "certificate problem"},
      {"certificate for another host", Trusting(*wrongName_), elsewhere_->Url("/x"),
       HttpState::Error, "subject name"},
  };
  // All at once, so the one-second time-outs overlap. A slow answer on a fresh connection is not
  // among them: on a loaded machine its handshake alone can take the second (see the next test).
  std::vector<std::unique_ptr<CurlHttpClient>> clients;
  // Sized once and never resized, so each callback can write to its own place. An empty optional
  // means that no answer has come yet.
  std::vector<std::optional<HttpResult>> results(std::size(cases));
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    clients.push_back(std::make_unique<CurlHttpClient>(cases[i].options));
    // The index is captured by value because it changes with the loop; the results are shared by
    // reference.
    clients.back()->Send(Get(cases[i].url, 1), [&, i](const HttpResult& r) {
      EXPECT_TRUE(inPoll_);
      results[i] = r;
    });
  }
  const auto allDone = [&] {
    return std::all_of(results.begin(), results.end(), [](const auto& r) { return r.has_value(); });
  };
  // Far longer than the one-second time-outs, so it ends the wait only if an answer never comes.
  while (!allDone() && std::chrono::steady_clock::now() - start < 20s) {
    inPoll_ = true;
    for (auto& client : clients) client->Poll();
    inPoll_ = false;
    std::this_thread::sleep_for(1ms);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(results[i]) << c.what;
    const HttpResult& r = *results[i];
    EXPECT_EQ(r.state, c.state) << c.what << ": " << r.error;
    bool named = false;
    // Tries one alternative per round. "SSL|Connection reset" is first searched as "SSL", then as
    // "Connection reset", after which nothing is left. Without a bar, substr takes the whole text.
    for (std::string_view rest = c.errorHas; !named && !rest.empty();) {
      auto bar = rest.find('|');
      named = r.error.find(rest.substr(0, bar)) != std::string::npos;
      rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    }
    EXPECT_TRUE(named) << c.what << ": " << r.error;
    // No HTTP answer was received in any of these cases, so there is neither a status nor a body.
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_TRUE(r.body.empty()) << c.what;
  }
}

TEST_F(CurlHttp, TimeOutOnAReusedConnectionIsATransferTimeOut) {
  CurlHttpClient client(Trusting(*good_));
  // Opens the connection that the next request is to reuse, and has to succeed for that.
  ASSERT_EQ(Run(client, Get(server_->Url("/echo"))).state, HttpState::Finished);
  // The second request rides the kept-alive connection: no connect phase of its own.
  const HttpResult r = Run(client, Get(server_->Url("/slow"), 1));
  // Not ConnectionTimedOut: with the connection already open, only the wait for the answer can run
  // out. The handler holds for three seconds against a time-out of one.
  EXPECT_EQ(r.state, HttpState::TimedOut);
  EXPECT_NE(r.error.find("Operation timed out"), std::string::npos) << r.error;
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.body.empty());
}

TEST_F(CurlHttp, OversizedBodyIsAnError) {
  auto options = Trusting(*good_);
  options.maxBodyBytes = 1000;
  CurlHttpClient client(options);
  const HttpResult r = Run(client, Get(server_->Url("/big")));
  EXPECT_EQ(r.state, HttpState::Error);
  // What had arrived before the limit was reached must not be handed out as if it were the answer.
  EXPECT_TRUE(r.body.empty());
  EXPECT_NE(r.error.find("1000"), std::string::npos) << r.error;
}

TEST_F(CurlHttp, OnlyHttpsIsSent) {
  CurlHttpClient client(Trusting(*good_));
  // This points at the port of the running HTTPS server, so the refusal cannot be mistaken for an
  // address where nobody listens.
  const std::string plain = "http://127.0.0.1:" + std::to_string(server_->port()) + "/echo?sig=zz";
  for (const std::string& url :
       {plain, std::string("ftp://127.0.0.1/x"), std::string("127.0.0.1/echo"), std::string()}) {
    const HttpResult r = Run(client, Get(url));
    EXPECT_EQ(r.state, HttpState::Error) << url;
    // The error has to name the scheme that is required, also for an address without any scheme
    // and for an empty one.
    EXPECT_NE(r.error.find("https://"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(sink_->Contains("GET 127.0.0.1:" + std::to_string(server_->port()) +
                              "/echo refused: only https:// addresses are allowed"));
  // The refused address is logged without its query.
  EXPECT_FALSE(sink_->Contains("sig=zz"));
}

TEST_F(CurlHttp, HeaderLineBreaksAreRefused) {
  CurlHttpClient client(Trusting(*good_));
  auto spec = Get(server_->Url("/echo"));
  // Sent as it is, the line break would end this header and start a second one of the value's
  // choosing.
  spec.headers = {{"X-Token", "a\r\nX-Evil: 1"}};
  EXPECT_EQ(Run(client, spec).state, HttpState::Error);
}

TEST_F(CurlHttp, AbortEndsTheRequestAtTheNextPoll) {
  CurlHttpClient client(Trusting(*good_));
  std::vector<HttpState> got;
  auto keep = [&](const HttpResult& r) {
    EXPECT_TRUE(inPoll_);
    got.push_back(r.state);
  };
  // Nothing has been polled yet, so both requests are only queued. The slow path keeps the second
  // from finishing during the polls below.
  const auto queued = client.Send(Get(server_->Url("/slow")), keep);
  const auto running = client.Send(Get(server_->Url("/slow")), keep);
  EXPECT_EQ(client.State(queued), HttpState::Queued);
  client.Abort(queued);  // before curl ever saw it
  EXPECT_EQ(client.State(queued), HttpState::Aborted);
  // Twenty short rounds let the first abort be delivered and give the second request time to get
  // under way.
  for (int i = 0; i < 20; ++i) {
    inPoll_ = true;
    client.Poll();
    inPoll_ = false;
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(got, std::vector<HttpState>{HttpState::Aborted});
  EXPECT_EQ(client.State(queued), HttpState::Initial);  // delivered and forgotten
  EXPECT_EQ(client.State(running), HttpState::Processing);
  client.Abort(running);
  client.Abort(running);  // twice: still one callback
  // Abort() itself never calls back. The count is still 1 until the next Poll().
  EXPECT_EQ(got.size(), 1u);
  PollUntil(client, [&] { return got.size() == 2; });
  EXPECT_EQ(got, (std::vector<HttpState>{HttpState::Aborted, HttpState::Aborted}));
  EXPECT_EQ(client.Pending(), 0u);
  client.Abort(running);  // ended: nothing happens
  client.Poll();
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(CurlHttp, CallbacksMaySendAgain) {
  CurlHttpClient client(Trusting(*good_));
  int answers = 0;
  // Held in a named std::function so that the callback can pass itself on. It is captured by
  // reference and has to live until the last answer.
  std::function<void(const HttpResult&)> again = [&](const HttpResult& r) {
    EXPECT_TRUE(inPoll_);
    EXPECT_EQ(r.status, 200);
    // The first request plus two more from inside callbacks make three answers. Sending during
    // Poll() must not disturb the delivery going on.
    if (++answers < 3) client.Send(Get(server_->Url("/echo")), again);
  };
  client.Send(Get(server_->Url("/echo")), again);
  PollUntil(client, [&] { return answers == 3; });
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(CurlHttp, LogsNameMethodHostAndPathOnly) {
  CurlHttpClient client(Trusting(*good_));
  // Recognisable values are placed in the query, the form and a header, so any of them found in
  // the log shows where it leaked from.
  auto spec = PostForm(server_->Url("/echo?signature=5ec7e7"),
                       {Field("card_number", "4111111111111111"), Field("cvc", "cvc-7q3")});
  spec.headers = {{"X-Token", "tok-9f8e7d"}};
  Run(client, spec);
  Run(client, Get(server_->Url("/missing?order_no=ord-123456")));
  Run(client, Get(ClosedPortUrl() + "?token=tk-abcdef"));  // the warning path
  // Without any lines, the checks for missing secrets would pass without proving a thing.
  ASSERT_FALSE(sink_->lines().empty());
  EXPECT_TRUE(sink_->Contains("POST 127.0.0.1:" + std::to_string(server_->port()) + "/echo"));
  for (const char* secret :
       {"5ec7e7", "4111111111111111", "cvc-7q3", "tok-9f8e7d", "ord-123456", "tk-abcdef"})
    EXPECT_FALSE(sink_->Contains(secret)) << secret;
}

// The settings' CA file is trusted for the dev server on this machine only.
TEST(IsLoopbackUrl, OnlyLocalhostThe127NetAndIpv6Loopback) {
  // The refused addresses are near misses: a loopback name or address used as the beginning of
  // another host name, 256 where an octet ends at 255, the network next to 127, a user name before
  // the host, and an address without a scheme.
  const std::pair<const char*, bool> cases[] = {
      {"https://127.0.0.1:8443/api", true},
      {"https://127.1.2.3/x", true},
      {"https://localhost/api/v1", true},
      {"https://[::1]:9000/", true},
      {"https://127.0.0.1", true},
      {"https://pay.example.com/api", false},
      {"https://127.0.0.1.example.com/", false},
      {"https://127.0.0.256/", false},
      {"https://128.0.0.1/", false},
      {"https://localhost.example.com/", false},
      {"https://user@127.0.0.1/", false},
      {"https://[::2]/", false},
      {"127.0.0.1/api", false},
  };
  for (const auto& [url, loopback] : cases) EXPECT_EQ(IsLoopbackUrl(url), loopback) << url;
}

TEST(UrlForLog, KeepsHostAndPathOnly) {
  // User name, password, query and fragment are cut off, while a port stays. The third address has
  // no path, so the host must end at the question mark.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"https://api.example.test/api/game/start?sig=1&t=2", "api.example.test/api/game/start"},
      {"https://user:pw@host:8443/p#frag", "host:8443/p"},
      {"https://host?x=1", "host"},
      {"no-scheme/path?q", "no-scheme/path"},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(UrlForLog(url), shown);
}

TEST(FakeHttp, AnswersOnlyAtTheNextPoll) {
  FakeHttpClient fake;
  std::vector<std::string> got;
  // Each result is noted as state, status and then body or error, so one string comparison checks
  // all of them.
  auto keep = [&](const HttpResult& r) {
    got.push_back(std::to_string(static_cast<int>(r.state)) + ":" + std::to_string(r.status) + ":" +
                  r.body + r.error);
  };
  HttpRequestSpec a;
  a.url = "https://h/a";
  // The same spec is sent three times, so only the returned ids tell the requests apart.
  const auto id1 = fake.Send(a, keep);
  const auto id2 = fake.Send(a, keep);
  const auto id3 = fake.Send(a, keep);
  EXPECT_EQ(fake.sent().size(), 3u);
  EXPECT_EQ(fake.Find(id2)->spec.url, "https://h/a");
  EXPECT_TRUE(fake.Respond(id2, 200, "{}"));
  EXPECT_FALSE(fake.Respond(id2, 500, "again"));  // one answer per request
  EXPECT_FALSE(fake.Respond(99, 200, ""));
  EXPECT_TRUE(fake.Fail(id1, HttpState::TimedOut, "slow"));
  // Answers have been set for two requests, but no callback has run, since Poll() has not been
  // called.
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(fake.Unanswered(), std::vector<std::uint64_t>{id3});
  fake.Poll();
  // Results come in the order in which the answers were given, not in the order of sending: the
  // second request was answered first.
  EXPECT_EQ(got, (std::vector<std::string>{"3:200:{}", "7:0:slow"}));
  fake.Abort(id3);
  fake.Abort(id3);
  EXPECT_EQ(got.size(), 2u);
  fake.Poll();
  // The second Poll() shows that neither the repeated abort nor another round delivers the result
  // again.
  fake.Poll();
  EXPECT_EQ(got.back(), "5:0:Request aborted");
  EXPECT_EQ(got.size(), 3u);
  // A request that was aborted can no longer be answered.
  EXPECT_FALSE(fake.Respond(id3, 200, "late"));
  EXPECT_EQ(fake.sent().size(), 3u);  // specs are kept for inspection
}

// A component that asks in its first Update and notes when the answer lands.
class Asker : public Component {
 public:
  // The journal belongs to the test and has to outlive the world that holds this component.
  explicit Asker(std::vector<std::string>* journal) : journal_(journal) {}

 protected:
  void Update() override {
    journal_->push_back("update");
    // Each update is noted, but the request goes out only in the first one.
    if (asked_) return;
    asked_ = true;
    HttpRequestSpec spec;
    spec.url = "https://h/api/game/start";
    // Captures the journal pointer and not the component, so the callback does not depend on this
    // object still being there.
    world().services().http->Send(spec, [j = journal_](const HttpResult& r) {
      j->push_back("answer " + std::to_string(r.status));
    });
  }

 private:
  std::vector<std::string>* journal_;
  bool asked_ = false;
};

TEST(FakeHttp, AnswersLandInTheWorldsNetworkPhaseAfterUpdates) {
  FakeHttpClient fake;
  Services services;
  services.http = &fake;
  World world(services);
  std::vector<std::string> journal;
  world.CreateEmpty("Asker").AddComponent<Asker>(&journal);
  // The first frame sends the request. Its network phase finds no answer yet, so nothing but
  // "update" is noted.
  world.Step(1.0f / 64);
  ASSERT_NE(fake.Last(), nullptr);
  EXPECT_TRUE(fake.Respond(fake.Last()->id, 200, "{}"));
  world.Step(1.0f / 64);
  // The answer was ready before the second frame began and still comes after that frame's update.
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "update", "answer 200"}));
  // One Poll() for each of the two frames.
  EXPECT_EQ(fake.polls(), 2u);
}

}  // namespace
