/*
 * Keeps a weak hold on one living boss and copies its health and name to the bar each frame. When
 * that boss dies or goes inactive the hold is dropped, and a tag search looks for another.
 */
#include "game/hud/BossHealthTop.h"

#include <cctype>

#include "engine/core/World.h"
#include "game/bosses/BossControl.h"
#include "game/foundation/KeySave.h"

std::string BossHealthTop::NameOf(std::string_view objectName) {
  // "BossWindMage(Clone)" is cut at the bracket, loses "Boss" and gains a space before the second
  // capital.
  std::string_view s = objectName.substr(0, objectName.find('('));
  if (s.starts_with("Boss")) s.remove_prefix(4);
  std::string out;
  for (char c : s) {
    if (std::isupper(static_cast<unsigned char>(c)) && !out.empty() && out.back() != ' ')
      out += ' ';
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void BossHealthTop::Update() {
  BaseBoos* b = boss_.get();
  if (b && (!b->gameObject().activeInHierarchy() || b->isDie)) b = nullptr;
  // The time also adds up while a boss is shown, so its successor is usually sought at once.
  sinceLook_ += world().time().deltaTime();
  if (!b && sinceLook_ >= lookEvery) {
    sinceLook_ = 0;
    for (engine::GameObject* go : world().FindWithTag(KeySave::Boss))
      if (auto* found = go->GetComponent<BaseBoos>(); found && !found->isDie) {
        b = found;
        break;
      }
    boss_ = b ? engine::RefTo(*b) : engine::Ref<BaseBoos>{};
  }
  engine::GameObject* p = panel.get();
  if (p && p->activeSelf() != (b != nullptr)) p->SetActive(b != nullptr);
  if (!b) return;
  if (auto* f = fill.get())
    f->set_fillAmount(
        b->MaxHealth > 0 ? static_cast<float>(b->Health) / static_cast<float>(b->MaxHealth) : 0.0f);
  if (auto* n = name.get()) n->text = NameOf(b->gameObject().name);
}
