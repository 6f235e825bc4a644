#include "app/GameSession.h"

#include "content/HomeScene.h"
#include "content/StoreLayout.h"

namespace grimward {

GameSession::GameSession(const std::string& savePath, engine::AudioBackend* audio,
                         std::uint32_t seed, std::shared_ptr<const ContentSet> content,
                         const std::optional<std::string>& appSettings,
                         engine::WebViewFactory* webViews, SessionClock clock)
    : store_(savePath),
      device_(clock == SessionClock::FrozenAtStart ? std::make_unique<FrozenClockDevice>()
                                                   : std::make_unique<engine::SystemDevice>()) {
#ifdef __EMSCRIPTEN__
  // A page opens no connections of its own: the store stays closed, as without settings.
  (void)appSettings;
  std::optional<AppSettings> settings;
#else
  auto settings = LoadStoreSettings(appSettings);
#endif
  if (settings)
    http_ = std::make_unique<engine::CurlHttpClient>(engine::CurlHttpOptions{settings->caFile});
  if (settings && webViews && !settings->caFile.empty())
    webViews->TrustLoopbackCertificate(settings->caFile);
  SetStoreSettings(settings);
  services_.store = &store_;
  services_.device = device_.get();
  services_.audio = audio;
  // Without settings nothing may be sent, so there is no HTTP client at all.
  services_.http = http_.get();
  services_.webViews = webViews;
  world_ = std::make_unique<engine::World>(services_, seed);
  RegisterHomeScene(*world_, std::move(content));
  world_->LoadScene(kHomeScene);
}

}  // namespace grimward
