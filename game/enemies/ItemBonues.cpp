/*
 * Moves a pickup through two phases, scatter and homing, told apart only by whether target is set.
 * Both setters choose the look and call Begin, which picks a ground point near the start and
 * schedules GoToHero; Update then walks to that point until GoToHero supplies a hero to chase. The
 * object must be enabled before a setter runs, because OnEnable clears isMove. On contact the
 * pickup goes back to its pool, or is just deactivated when no pool exists.
 */
#include "game/enemies/ItemBonues.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/foundation/FightRoster.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/state/SoundControl.h"

using engine::Vec3;

void ItemBonues::Begin(Vec3 pos, float radius, float wait) {
  target.reset();
  transform().set_position(pos);
  Vec3 u = world().random().insideUnitSphere();
  // The sphere draw's height is dropped, so a start at x = 10 with radius 2 scatters to x between
  // 8 and 12 at the same y.
  tempTarget = vectorMove = Vec3{pos.x + radius * u.x, pos.y, pos.z + radius * u.z};
  isMove = true;
  Invoke(wait, [this] { GoToHero(); });
}

void ItemBonues::SetValuesBonues(Vec3 _pos, typeBonues /*_type*/, int /*_vlBonues*/) {
  if (auto* ef = EF.get()) ef->SetActive(false);
  // A negative tBonues turns into a huge index here, so the single size check below rejects it too
  // and the old sprite stays.
  auto look = static_cast<std::size_t>(tBonues);
  if (auto* im = imItem.get(); im && look < ListImItem.size()) im->sprite = ListImItem[look];
  Begin(_pos, 2, 1);
}

void ItemBonues::SetValuesBonuesItem(Vec3 _pos, const std::string& _imItem, int /*_lv*/) {
  if (auto* ef = EF.get()) ef->SetActive(true);
  if (auto* im = imItem.get()) im->sprite = _imItem;
  Begin(_pos, 3, 2);
}

void ItemBonues::GoToHero() {
  isMove = true;
  auto heroes = world().FindWithTag(KeySave::Player);
  // Without a hero the target stays empty and Update keeps using the scatter branch; the search is
  // not repeated.
  target = heroes.empty() ? engine::Ref<engine::GameObject>() : heroes.front()->ref();
  if (auto* a = Anim.get()) a->SetInteger("StatusAnim", 1);
}

void ItemBonues::Update() {
  if (!isMove) return;
  float dt = world().time().deltaTime();
  Vec3 p = transform().position();
  engine::GameObject* hero = target.get();
  if (!hero) {
    transform().set_position(engine::MoveTowards(p, vectorMove, kScatterSpeed * dt));
    return;
  }
  Vec3 goal = hero->transform().position();
  p = engine::MoveTowards(p, goal, kHomingSpeed * dt);
  transform().set_position(p);
  // Height is ignored in the arrival test: within 0.2 units on the ground counts as collected.
  float dx = goal.x - p.x, dz = goal.z - p.z;
  if (dx * dx + dz * dz < 0.2f * 0.2f) {
    engine::Log().Debug("Add Gold");
    if (auto* sound = SoundControl::Instance()) sound->PlayPickup();
    if (auto* pools = PoolSpawn::Instance())
      pools->DeSpawn(PoolType::ItemBonues, gameObject());
    else
      gameObject().SetActive(false);
  }
}

void ItemBonues::OnEnable() {
  isMove = false;
  FightRoster::Join(FightRoster::Of(world()).pickups, this);
}
void ItemBonues::OnDisable() { FightRoster::Leave(FightRoster::Of(world()).pickups, this); }
