/*
 * Holds requests in memory until a test supplies their answers. Send puts each request in sent_, a
 * lasting log, and its callback in open_; Respond, Fail and Abort all end in Answer, which accepts
 * one answer per open id and queues that id. Poll then takes the queued ids in the order they were
 * answered and runs their callbacks.
 */
#include "engine/net/FakeHttpClient.h"

#include <algorithm>

namespace engine {

std::uint64_t FakeHttpClient::Send(HttpRequestSpec spec,
                                   std::function<void(const HttpResult&)> done) {
  const std::uint64_t id = nextId_++;
  sent_.push_back({id, std::move(spec)});
  open_[id].done = std::move(done);
  return id;
}

bool FakeHttpClient::Answer(std::uint64_t id, HttpResult result) {
  auto it = open_.find(id);
  if (it == open_.end() || it->second.answered) return false;
  it->second.answered = true;
  it->second.result = std::move(result);
  answered_.push_back(id);
  return true;
}

bool FakeHttpClient::Respond(std::uint64_t id, int status, std::string body,
                             std::string statusText) {
  if (statusText.empty()) {
    statusText = status == 200   ? "OK"
                 : status == 404 ? "Not Found"
                 : status == 500 ? "Internal Server Error"
                                 : "";
  }
  HttpResult r;
  r.state = HttpState::Finished;
  r.status = status;
  r.statusText = std::move(statusText);
  r.body = std::move(body);
  return Answer(id, std::move(r));
}

bool FakeHttpClient::Fail(std::uint64_t id, HttpState state, std::string error) {
  HttpResult r;
  r.state = state;
  r.error = std::move(error);
  return Answer(id, std::move(r));
}

void FakeHttpClient::Abort(std::uint64_t id) { Fail(id, HttpState::Aborted, "Request aborted"); }

void FakeHttpClient::Poll() {
  ++polls_;
  std::vector<std::uint64_t> ready;
  // Taking the queue first means an answer given inside a callback lands in the emptied answered_
  // and waits for the next Poll.
  ready.swap(answered_);
  for (std::uint64_t id : ready) {
    // The entry leaves open_ before its callback runs, so the callback may call Send freely, and
    // answering this id again returns false.
    auto node = open_.extract(id);
    if (node.empty()) continue;
    if (node.mapped().done) node.mapped().done(node.mapped().result);
  }
}

const FakeHttpClient::Sent* FakeHttpClient::Find(std::uint64_t id) const {
  auto it = std::find_if(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.id == id; });
  return it == sent_.end() ? nullptr : &*it;
}

std::vector<std::uint64_t> FakeHttpClient::Unanswered() const {
  std::vector<std::uint64_t> ids;
  for (const Sent& s : sent_) {
    auto it = open_.find(s.id);
    if (it != open_.end() && !it->second.answered) ids.push_back(s.id);
  }
  return ids;
}

}  // namespace engine
