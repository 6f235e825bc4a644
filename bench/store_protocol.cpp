// The store's request layer: building and signing a request, and the encrypted envelope of a
// 1 KB body (AES, zlib and Base64 included).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "store/common/FunctionDefine.h"
#include "store/messages/ChargeCreateRequest.h"
#include "store/network/HttpRequest.h"

namespace {

// The world is given raw pointers to the store and the device. Both are declared before it, so
// they are destroyed after it and the pointers hold for its whole life.
struct Scene {
  Scene() {
    // Keeps messages below warning level out of the timed loops.
    engine::Log().set_level(engine::LogLevel::Warning);
    engine::Services services;
    services.store = &store;
    services.device = &device;
    world = std::make_unique<engine::World>(services);
    auto& fd = world->CreateEmpty("settings").AddComponent<FunctionDefine>();
    AppSettings s;
    s.payCenterUrl = "https://127.0.0.1:9";
    s.payCenterAppKey = "bench-app-key";
    s.payCenterAppSecret = "bench-paycenter-secret-012345678";
    s.isOpenMessageEncrypt = true;
    // Sixteen characters, the length of an AES-128 key.
    s.messageEncryptKey = "bench-msg-key-16";
    s.authKey = "bench-auth-key";
    fd.Apply(s);
  }
  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  std::unique_ptr<engine::World> world;
};

void BM_BuildAndSignRequest(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // A new request for each pass, so the time covers its construction as well as Build. The scene
    // is set up outside the loop and is not counted.
    NetWork::ChargeCreateRequest req("", "paypal", 3, nullptr);
    req.needLog = 0;
    auto spec = req.Build("https://127.0.0.1:9/api");
    benchmark::DoNotOptimize(spec);
  }
}
BENCHMARK(BM_BuildAndSignRequest)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_EncryptedEnvelope1KB(benchmark::State& state) {
  Scene scene;
  // One repeated character compresses to very little, so the zlib share here is not that of varied
  // text of the same length.
  const std::string note(1000, 'n');
  for (auto _ : state) {
    // A request reused across passes would have its parameters added again each time.
    NetWork::HttpRequest req(nullptr);
    req.api = "charge/webview/commit";
    req.needLog = 0;
    req.UseEncrypt();
    req.AddParam("order_id", "paypal_100001");
    req.AddParam("url_params", note);
    auto body = req.GenPostJsonData();
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_EncryptedEnvelope1KB)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
