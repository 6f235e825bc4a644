/*
 * Builds one small scene over an in-memory store, a fake device and a swappable fake HTTP client,
 * and keeps it for the whole process. The order matters: the services are filled in before the
 * world is made from them, and the settings are applied before the two server clients are added.
 * One step then runs before an input sees the scene.
 */
#include "fuzz/targets/StoreWorld.h"

#include <chrono>

#include "store/common/AppSettings.h"
#include "store/common/FunctionDefine.h"
#include "store/common/ServerTimeTool.h"
#include "store/network/HttpApiManager.h"
#include "store/paycenter/HttpPayCenterManager.h"

namespace fuzz {

namespace {
constexpr float kStep = 1.0f / 64;
}

StoreWorld::StoreWorld() {
  // The real clock: the dev server checks request stamps against it.
  device.SetUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
  engine::Services services;
  services.store = &store;
  services.device = &device;
  services.http = &http;
  world = std::make_unique<engine::World>(services);
  ServerTimeTool::Reset();
  // Throwaway values, the shapes the real settings have (the pay-center secret is an AES key).
  AppSettings s;
  s.payCenterUrl = "https://127.0.0.1:9";
  s.payCenterAppKey = "fuzz-app-key";
  s.payCenterAppSecret = "fuzz-paycenter-secret-0123456789";
  s.isOpenMessageEncrypt = true;
  s.messageEncryptKey = "fuzz-msg-key-16b";
  s.authKey = "fuzz-auth-key";
  s.buildCode = "100";
  s.isPayCenter = true;
  s.serverEmail = "support@example.invalid";
  auto& go = world->CreateEmpty("StoreServices");
  go.AddComponent<FunctionDefine>().Apply(s);
  go.AddComponent<NetWork::HttpApiManager>();
  go.AddComponent<NetWorkPayC::HttpPayCenterManager>();
  world->Step(kStep);
}

void StoreWorld::Step() { world->Step(kStep); }

engine::FakeHttpClient& StoreWorld::FreshHttp() {
  // The services point at the wrapper, not at this fake, so a swap needs no rewiring. A reference
  // from an earlier call dangles afterwards.
  http.fake = std::make_unique<engine::FakeHttpClient>();
  return *http.fake;
}

StoreWorld& TheStoreWorld() {
  static StoreWorld w;
  return w;
}

}  // namespace fuzz
