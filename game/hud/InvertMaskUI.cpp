/*
 * Inverts the stencil test on a copy, leaving the material passed in unchanged.
 */
#include "game/hud/InvertMaskUI.h"

#include <memory>

engine::MaterialRef InvertMaskUI::GetModifiedMaterial(const engine::Material& baseMaterial) const {
  auto copy = std::make_shared<engine::Material>(baseMaterial);
  copy->ints["_StencilComp"] = kStencilNotEqual;
  return copy;
}
