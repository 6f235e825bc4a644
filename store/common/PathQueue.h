#pragma once
// At most one request per API path is in flight; a request for a busy path waits here until
// the one in flight has finished, instead of being dropped (a second caller would hang).

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

template <class Req>
class PathQueue {
 public:
  // True when the path is busy (the request then waits); otherwise marks the path busy.
  bool Hold(std::set<std::string>& busy, const std::shared_ptr<Req>& r) {
    if (busy.insert(r->api).second) return false;
    waiting_[r->api].push_back(r);
    return true;
  }
  // The next request for a path that has become free (marked busy again), or null.
  std::shared_ptr<Req> Next(std::set<std::string>& busy, const std::string& api) {
    auto it = waiting_.find(api);
    if (it == waiting_.end() || busy.count(api)) return nullptr;
    auto next = it->second.front();
    it->second.pop_front();
    if (it->second.empty()) waiting_.erase(it);
    busy.insert(api);
    return next;
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& [api, q] : waiting_) n += q.size();
    return n;
  }
  void Clear() { waiting_.clear(); }

 private:
  std::map<std::string, std::deque<std::shared_ptr<Req>>> waiting_;
};
