#pragma once
// Chooses which hero model stands in the preview.

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Components.h"

class CamReviewPlayer : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> ListPlayer;  // index = hero id
  std::vector<engine::MaterialRef> ListSkin;

  static CamReviewPlayer* instance();

  // Shows model _id and hides every other one.
  void SetPLayerReview(int _id);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
