#include "app/GameSession.h"

#include "content/HomeScene.h"

namespace grimward {

GameSession::GameSession(const std::string& savePath, engine::AudioBackend* audio,
                         std::uint32_t seed, std::shared_ptr<const ContentSet> content)
    : store_(savePath) {
  services_.store = &store_;
  services_.device = &device_;
  services_.audio = audio;
  world_ = std::make_unique<engine::World>(services_, seed);
  RegisterHomeScene(*world_, std::move(content));
  world_->LoadScene(kHomeScene);
}

}  // namespace grimward
