#include "InProcessServer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

class MemoryStream : public httplib::Stream {
 public:
  MemoryStream(const std::string& in, std::string& out) : in_(in), out_(out) {}
  bool is_readable() const override { return pos_ < in_.size(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, in_.size() - pos_);
    std::memcpy(ptr, in_.data() + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 40000;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 9;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  const std::string& in_;
  std::string& out_;
  size_t pos_ = 0;
};

}  // namespace

// process_request is what a connection thread runs per request; reaching it through a
// subclass keeps the whole parse and routing.
int InProcessServer::Serve(const std::string& request, std::string& response) {
  MemoryStream stream(request, response);
  bool closed = false;
  process_request(stream, true, closed, [](httplib::Request&) {});
  // "HTTP/1.1 200 OK": the status follows the first space.
  if (response.rfind("HTTP/1.1 ", 0) != 0 || response.size() < 12) return 0;
  return std::atoi(response.c_str() + 9);
}
