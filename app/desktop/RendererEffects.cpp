// The renderer's side of the window's effects: a struck unit's squash.
#include "app/desktop/Renderer.h"

namespace grimward::gfx {

Mat4 Renderer::Strike(engine::GameObject& go, const Mat4& correction) {
  const Struck s = effects_->StruckOf(go);
  posing_.flash = std::max(posing_.flash, s.flash);
  if (s.flinch <= 0) return correction;
  // Flatter and wider about the unit's feet, so it stays on the ground.
  const engine::Vec3 base = go.transform().position();
  const float k = 1 + s.flinch, flat = 1 - s.flinch;
  return correction * Trs(base, engine::Quat::identity(), {k, flat, k}) *
         Trs(-base, engine::Quat::identity(), engine::Vec3::one());
}

}  // namespace grimward::gfx
