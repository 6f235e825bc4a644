/*
 * Draws a beam between two objects and moves it with them. SetInforLaser takes the two ends and
 * arms the damage point once, and Update then redraws the line from the current positions until
 * one of the ends is gone.
 */
#include "game/allies/LazerEyed.h"

#include "game/enemies/Traps.h"

using engine::GameObject;

void LazerEyed::ClearLine() {
  if (auto* line = Line.get()) {
    line->positions.clear();
    line->set_enabled(false);
  }
}

// The old line is cleared first, so a beam fired again shows nothing of its last shot before the
// next Update. A null end is stored as an empty reference, which makes Update take the beam down.
void LazerEyed::SetInforLaser(GameObject* _startPos, GameObject* _endPos, int _Damage) {
  ClearLine();
  StartPos = _startPos ? _startPos->ref() : engine::Ref<GameObject>();
  EndPos = _endPos ? _endPos->ref() : engine::Ref<GameObject>();
  if (auto* ef = EfHit.get()) ef->SetActive(true);
  if (auto* ef = EfFlash.get()) ef->SetActive(true);
  if (auto* point = PoinTakeDamage.get(); point && _endPos)
    point->SetInforTakeDamage(_endPos->transform().position(), _Damage, 1, 0);
}

void LazerEyed::OnEnable() {
  if (auto* line = Line.get()) line->positions.clear();
}

void LazerEyed::Update() {
  GameObject* from = StartPos.get();
  GameObject* to = EndPos.get();
  // Losing either end hides the line and both effects; the next SetInforLaser turns the effects on
  // again.
  if (!from || !to) {
    ClearLine();
    if (auto* ef = EfHit.get()) ef->SetActive(false);
    if (auto* ef = EfFlash.get()) ef->SetActive(false);
    return;
  }
  engine::Vec3 a = from->transform().position();
  engine::Vec3 b = to->transform().position() + engine::Vec3{0, kAboveTarget, 0};
  if (auto* line = Line.get()) {
    line->set_enabled(true);
    line->positions = {a, b};
  }
  if (auto* ef = EfFlash.get()) ef->transform().set_position(a);
  if (auto* ef = EfHit.get()) ef->transform().set_position(b);
}
