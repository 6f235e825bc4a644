#pragma once
// The dev server as its own process on the loopback address, with a certificate it makes
// at start; a test's client trusts only that.

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/codec/Record.h"

extern char** environ;

namespace storetest {

class DevServerProcess {
 public:
  bool Start(std::string& why) {
    settingsPath =
        WriteTemp("devserver-settings.json",
                  engine::codec::Encode<AppSettings, engine::codec::MessageJson>(TestSettings()));
    certPath = WriteTemp("devserver-cert.pem", "");
    int out[2];
    if (pipe(out) != 0) return why = "pipe", false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string bin = GRIMWARD_BINARY_DIR "/tools/devserver/grimward-devserver";
    std::vector<std::string> args = {bin,          "--listen",          "127.0.0.1:0",
                                     "--settings", settingsPath,        "--cert-out",
                                     certPath,     "--exit-with-parent"};
    if (!dbPath.empty()) {
      args.push_back("--db");
      args.push_back(dbPath);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) return why = "cannot start " + bin, false;
    // Its ready line, or the end of its output if it dies first. No deadline: a loaded
    // machine starts it late, and a server that hangs is the test's timeout to catch.
    std::string line;
    while (line.find('\n') == std::string::npos) {
      char buf[256];
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      line.append(buf, static_cast<std::size_t>(n));
    }
    stdoutFd = out[0];
    const std::string prefix = "listening on ";
    if (line.rfind(prefix, 0) != 0) return why = "no ready line: " + line, false;
    base = line.substr(prefix.size(), line.find('\n') - prefix.size());
    return true;
  }
  void Stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = 0;
    }
    if (stdoutFd >= 0) close(stdoutFd);
  }
  pid_t pid = 0;
  int stdoutFd = -1;
  std::string settingsPath, certPath, base;
  std::string dbPath;  // the order book's file; empty: in memory
};

// One server for a whole test suite: started before its first test, stopped after its last.
inline DevServerProcess* StartSuiteServer(const std::string& dbPath = "") {
  auto* server = new DevServerProcess;
  server->dbPath = dbPath;
  std::string why;
  if (!server->Start(why)) {
    server->Stop();
    delete server;
    ADD_FAILURE() << why;
    return nullptr;
  }
  return server;
}
// Takes the pointer by reference to null it, and accepts one that is null because the start
// failed.
inline void StopSuiteServer(DevServerProcess*& server) {
  if (server) server->Stop();
  delete server;
  server = nullptr;
}

}  // namespace storetest
