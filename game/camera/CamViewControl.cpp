/*
 * Switches the hero preview view on and off through a shared instance; Start hides it, so the view
 * has to be asked for with ShowCamViewPlayer.
 */
#include "game/camera/CamViewControl.h"

#include "engine/core/Instance.h"
#include "game/foundation/UiSet.h"

CamViewControl* CamViewControl::Instance() { return engine::Instance<CamViewControl>::get(); }

void CamViewControl::Awake() { engine::Instance<CamViewControl>::ClaimLast(*this); }
void CamViewControl::OnDestroy() { engine::Instance<CamViewControl>::Release(*this); }
void CamViewControl::Start() { HideCamViewPlayer(); }

void CamViewControl::ShowCamViewPlayer() { ui::SetActive(CamViewPlayer, true); }
void CamViewControl::HideCamViewPlayer() { ui::SetActive(CamViewPlayer, false); }
