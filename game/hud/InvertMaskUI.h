#pragma once
// An image drawn everywhere except where a mask wrote the stencil: an overlay with a hole.

#include "engine/render/Components.h"
#include "engine/ui/Widgets.h"

class InvertMaskUI : public engine::Image {
 public:
  static constexpr int kStencilNotEqual = 6;
  // The material to draw with: a copy of the usual one with the stencil test inverted.
  engine::MaterialRef GetModifiedMaterial(const engine::Material& baseMaterial) const override;
};
