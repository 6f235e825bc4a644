#pragma once
// A local game server and pay center for development and tests. It checks every request's
// signature and timestamp with the shared secrets of the app settings file, opens the game
// server's encrypted envelope, keeps orders, serves a payment page, and can be told to
// misbehave (POST /dev/control).

#include <httplib.h>

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "OrderBook.h"
#include "store/common/AppSettings.h"

class DevServer {
 public:
  DevServer(AppSettings settings, OrderBook& orders);
  void Install(httplib::Server& server);
  void set_baseUrl(std::string url) { baseUrl_ = std::move(url); }

  static constexpr const char* kEndFragment = "#grimward-pay-end";
  static constexpr int kTimestampWindow = 300;
  // Any body above this size is answered 413 before it is read.
  static constexpr std::size_t kMaxBody = 1 << 20;
  // The "repeat" rule replays the last answer of a path; answers are kept only for requests
  // that passed their checks, and for this many paths at most (the oldest forgotten first).
  static constexpr std::size_t kMaxRememberedAnswers = 64;
  std::size_t RememberedAnswers();

 private:
  struct Rule {
    std::string path;    // without the leading "/", e.g. "api/dev/echo"
    std::string action;  // delay, drop, status500, badjson, paying, repeat
    int times = 1;
    int ms = 0;
  };
  using Params = std::map<std::string, std::string>;

  void Handle(const httplib::Request& req, httplib::Response& res, bool payCenter);
  // Fills params from the query, a form, a multipart form or a JSON body (opening the envelope);
  // false with why when the envelope does not check out.
  bool ReadGameParams(const httplib::Request& req, Params& params, bool& encrypted,
                      std::string& why);
  bool ReadPayCParams(const httplib::Request& req, Params& params, std::string& why);
  bool CheckGameSignature(const Params& params, bool isGet, std::string& why) const;
  bool CheckPayCSignature(const Params& params, std::string& why) const;
  bool CheckTimestamp(const Params& params, std::string& why) const;
  std::string GameAnswer(const std::string& api, const Params& params, bool encrypted,
                         const httplib::Request& req);
  std::string PayCAnswer(const std::string& api, const Params& params, int& queryPaying);
  std::optional<Rule> TakeRule(const std::string& path);
  void RememberAnswer(const std::string& path, const std::string& answer);
  void Control(const httplib::Request& req, httplib::Response& res);
  void PayPage(const httplib::Request& req, httplib::Response& res);
  void PayConfirm(const httplib::Request& req, httplib::Response& res);

  AppSettings settings_;
  OrderBook& orders_;
  std::string baseUrl_;
  std::mutex mutex_;
  std::vector<Rule> rules_;
  std::map<std::string, std::string> lastAnswer_;
  std::deque<std::string> answerOrder_;  // the paths of lastAnswer_, oldest first
  // The first settled (paid or failed) commit answer of each game-server order: a repeated
  // commit of the order gets it again, as a real server's would.
  std::map<std::string, std::string> settledCommits_;
};
