#pragma once
// A small scene for the store's clients: the app settings object and both managers on one
// surviving object, a fake device set to the real clock, and a chosen HTTP client.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "store/common/AppSettings.h"
#include "store/common/FunctionDefine.h"
#include "store/common/ServerTimeTool.h"
#include "store/network/HttpApiManager.h"
#include "store/paycenter/HttpPayCenterManager.h"

namespace storetest {

inline constexpr float kStep = 1.0f / 64;

// Keeps what was saved apart from what is only set, so a test can restart on the saved state.
class RestartableStore : public engine::MemorySettingsStore {
 public:
  void Restart() { Reset(disk_); }

 protected:
  bool Persist(const std::set<std::string, std::less<>>& changed, bool deletedAll) override {
    if (deletedAll) disk_.clear();
    for (const auto& k : changed) {
      auto it = values().find(k);
      if (it == values().end())
        disk_.erase(k);
      else
        disk_[k] = it->second;
    }
    return true;
  }

 private:
  Map disk_;
};

// A store that cannot save: nothing reaches the file.
class FailingStore : public engine::MemorySettingsStore {
 protected:
  bool Persist(const std::set<std::string, std::less<>>&, bool) override { return false; }
};

// Throwaway values; never real secrets.
inline AppSettings TestSettings(const std::string& url = "https://127.0.0.1:9") {
  AppSettings s;
  s.payCenterUrl = url;
  s.payCenterAppKey = "test-app-key-3f9a";
  s.payCenterAppSecret = "test-paycenter-secret-0123456789";  // 32 bytes: also an AES key
  s.isOpenMessageEncrypt = true;
  s.messageEncryptKey = "test-msg-key-16b";
  s.authKey = "test-auth-key-7c21";
  s.buildCode = "100";
  s.isPayCenter = true;
  s.serverEmail = "support@example.invalid";
  return s;
}

inline std::int64_t RealUnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Runs a shell command and yields its standard output.
inline std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A folder only this test process can read, made on first use and removed when it ends.
class PrivateTempDir {
 public:
  PrivateTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grimward-store-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;  // mode 0700
  }
  ~PrivateTempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline const std::filesystem::path& TempDir() {
  static PrivateTempDir dir;
  return dir.path();
}

inline std::string WriteTemp(const std::string& name, const std::string& content) {
  auto path = TempDir() / name;
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

struct StoreScene {
  explicit StoreScene(engine::HttpClient* http, const AppSettings& settings = TestSettings()) {
    device.SetUnixMilliseconds(RealUnixMs());
    engine::Services services;
    services.store = &store;
    services.device = &device;
    services.http = http;
    world = std::make_unique<engine::World>(services);
    ServerTimeTool::Reset();
    auto& go = world->CreateEmpty("StoreServices");
    settingsObject = &go.AddComponent<FunctionDefine>();
    settingsObject->Apply(settings);
    api = &go.AddComponent<NetWork::HttpApiManager>();
    payc = &go.AddComponent<NetWorkPayC::HttpPayCenterManager>();
    world->Step(kStep);  // the managers read their base addresses before their first frame
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kStep);
  }

  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  std::unique_ptr<engine::World> world;
  FunctionDefine* settingsObject = nullptr;
  NetWork::HttpApiManager* api = nullptr;
  NetWorkPayC::HttpPayCenterManager* payc = nullptr;
};

// Captures every log line of a test and keeps the console quiet.
struct LogCapture {
  LogCapture() {
    engine::Log().SetConsole(false);
    engine::Log().AddSink(sink);
  }
  ~LogCapture() {
    engine::Log().RemoveSink(sink);
    engine::Log().SetConsole(true);
  }
  std::shared_ptr<engine::CaptureSink> sink = std::make_shared<engine::CaptureSink>();
};

}  // namespace storetest
