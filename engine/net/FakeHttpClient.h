#pragma once
// An HTTP service for tests: records every request and answers only when the test says so.
// Answers are delivered at the next Poll(), never inside Send(), Respond() or Fail(), the
// same timing as the real client.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/Http.h"

namespace engine {

class FakeHttpClient : public HttpClient {
 public:
  struct Sent {
    std::uint64_t id = 0;
    HttpRequestSpec spec;
  };

  std::uint64_t Send(HttpRequestSpec spec, std::function<void(const HttpResult&)> done) override;
  // Like the real client: an unanswered request ends as Aborted at the next Poll.
  void Abort(std::uint64_t id) override;
  void Poll() override;

  // Queue the answer of an unanswered request; false (and nothing queued) when the id is
  // unknown or already answered. An empty statusText gets the usual phrase for 200/404/500.
  bool Respond(std::uint64_t id, int status, std::string body, std::string statusText = {});
  // Queue a transport failure (Error, Aborted, ConnectionTimedOut, TimedOut).
  bool Fail(std::uint64_t id, HttpState state, std::string error = "fake failure");

  // Every request ever sent, in order; specs stay here after they are answered.
  const std::vector<Sent>& sent() const { return sent_; }
  // Pointers stay valid until the next Send.
  const Sent* Find(std::uint64_t id) const;
  const Sent* Last() const { return sent_.empty() ? nullptr : &sent_.back(); }
  // Ids sent and not answered yet, oldest first.
  std::vector<std::uint64_t> Unanswered() const;
  std::size_t polls() const { return polls_; }

 private:
  struct Open {
    std::function<void(const HttpResult&)> done;
    bool answered = false;
    HttpResult result;
  };
  bool Answer(std::uint64_t id, HttpResult result);

  std::uint64_t nextId_ = 1;
  std::vector<Sent> sent_;
  std::unordered_map<std::uint64_t, Open> open_;
  std::vector<std::uint64_t> answered_;
  std::size_t polls_ = 0;
};

}  // namespace engine
