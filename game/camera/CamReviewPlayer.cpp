/*
 * Switches the hero preview by walking the whole model list, and registers itself as the shared
 * instance from Awake to OnDestroy.
 */
#include "game/camera/CamReviewPlayer.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"

CamReviewPlayer* CamReviewPlayer::instance() { return engine::Instance<CamReviewPlayer>::get(); }

void CamReviewPlayer::Awake() { engine::Instance<CamReviewPlayer>::ClaimFirst(*this); }
void CamReviewPlayer::OnDestroy() { engine::Instance<CamReviewPlayer>::Release(*this); }

// An id outside the list, such as -1, leaves no model showing. Empty entries are skipped.
void CamReviewPlayer::SetPLayerReview(int _id) {
  engine::Log().Debug("CHange Camreview");
  for (std::size_t i = 0; i < ListPlayer.size(); ++i) {
    auto* model = ListPlayer[i].get();
    if (!model) continue;
    if (static_cast<int>(i) == _id) {
      model->SetActive(true);
      engine::Log().Debug("targetto {}", _id);
    } else {
      model->SetActive(false);
    }
  }
}
