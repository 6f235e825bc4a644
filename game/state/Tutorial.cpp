#include "game/state/Tutorial.h"

#include "engine/core/Instance.h"

Tutorial* Tutorial::Instance() { return engine::Instance<Tutorial>::get(); }

void Tutorial::Awake() { engine::Instance<Tutorial>::ClaimFirst(*this); }

void Tutorial::KillEnemy() { ++numEDemo; }
