// The per-frame cost of the HTTP service: Poll() runs every frame whether or not anything
// is in flight.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/CurlHttpClient.h"
#include "engine/services/Log.h"

namespace {
using namespace engine;

void BM_PollIdle(benchmark::State& state) {
  CurlHttpClient client;
  for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle);

// One request waiting on a peer that never answers its TLS handshake: what a frame pays
// while a request is in flight and nothing arrives.
void BM_PollOneWaiting(benchmark::State& state) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  listen(fd, 4);
  Log().SetConsole(false);
  CurlHttpClient client;
  HttpRequestSpec spec;
  spec.url = "https://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x";
  spec.timeoutSeconds = 600;
  client.Send(spec, [](const HttpResult&) {});
  for (int i = 0; i < 50; ++i) client.Poll();  // past the connect, into the handshake wait
  for (auto _ : state) client.Poll();
  close(fd);
  Log().SetConsole(true);
}
BENCHMARK(BM_PollOneWaiting);

}  // namespace
