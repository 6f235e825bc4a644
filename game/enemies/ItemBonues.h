#pragma once
// A pickup: coins or an equipment piece that burst out of a dead unit, scatter for a moment
// and then fly into the hero. Only the visible side of a reward: the unit that died has
// already paid it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Widgets.h"

enum class typeBonues : std::int32_t { Gold = 0, Gem = 1 };

class ItemBonues : public engine::Component {
 public:
  engine::Ref<engine::Animator> Anim;
  typeBonues tBonues = typeBonues::Gold;
  std::vector<std::string> ListImItem;  // coin looks: gold, gem
  engine::Ref<engine::Image> imItem;
  engine::Ref<engine::GameObject> EF;
  engine::Ref<engine::GameObject> target;
  engine::Vec3 tempTarget{};
  engine::Vec3 vectorMove{};
  bool isMove = false;
  int vlBonues = 0;

  // A coin pickup at _pos; its look is the template's tBonues, the arguments change nothing.
  void SetValuesBonues(engine::Vec3 _pos, typeBonues _type, int _vlBonues);
  // An equipment pickup at _pos showing _imItem.
  void SetValuesBonuesItem(engine::Vec3 _pos, const std::string& _imItem, int _lv);

  static constexpr float kScatterSpeed = 5;
  static constexpr float kHomingSpeed = 15;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Begin(engine::Vec3 pos, float radius, float wait);
  void GoToHero();
};
