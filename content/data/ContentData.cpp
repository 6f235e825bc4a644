/*
 * Looks up content records by name or type, returning a pointer into the owning container, or null
 * when there is no match; the pointer lasts only as long as that record stays in place.
 */
#include "content/data/ContentData.h"

namespace grimward {

const ClipData* RigData::FindClip(std::string_view name) const {
  for (const auto& s : states)
    if (s.clip == name) return &s;
  for (const auto& [param, o] : overlays)
    if (o.clip == name) return &o;
  return nullptr;
}

const GunData* GunsData::Find(typeGun t) const {
  for (const auto& g : guns)
    if (g.type == t) return &g;
  return nullptr;
}

const TemplateData* ContentSet::Template(std::string_view id) const {
  // The map has std::string keys and the default ordering, so the view must be copied to search
  // it.
  auto it = templates.find(std::string(id));
  return it == templates.end() ? nullptr : &it->second;
}
const RigData* ContentSet::Rig(std::string_view id) const {
  auto it = rigs.find(std::string(id));
  return it == rigs.end() ? nullptr : &it->second;
}
const EnemyData* ContentSet::Enemy(TypeEnemy t) const {
  // A negative value turns into a huge index and so also gives null.
  auto i = static_cast<std::size_t>(t);
  return i < enemies.size() ? &enemies[i] : nullptr;
}
const BossData* ContentSet::Boss(TypeBoss t) const {
  auto i = static_cast<std::size_t>(t);
  return i < bosses.size() ? &bosses[i] : nullptr;
}
const PoolData* ContentSet::Pool(PoolType t) const {
  for (const auto& p : pools)
    if (p.type == t) return &p;
  return nullptr;
}

}  // namespace grimward
