#pragma once
// The skill library: one template and one reuse list per kind of skill object, and one
// launch per boss skill. A launched object runs and hides itself; the lists only grow.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

class SkillEnemy : public engine::Component {
 public:
  static SkillEnemy* Instance();

  engine::Prefab SkillTornado, SkillPunch, EFSkillLaze, EFSkillWaterSpell, EFWaterSpell, redZone,
      Meteorite, EFMeteorite, EFBumerang;
  std::vector<engine::Ref<engine::GameObject>> ListTornado, ListPunch, ListSkillLazer,
      ListWaterSpell, ListEFWaterSpell, ListredZone, ListMeteorite, ListEFMeteorite, ListBumerang;

  void ShootSpread(engine::GameObject* _startPos, engine::GameObject* _tg, int _idImBL,
                   float _angle, int _numbl, int _dmg, float _speedBl);
  void AddPunch(engine::Vec3 _Pos, int _Damage, engine::Vec3 _eulerangles);
  // Travels along _vtMove at 5 units per second (stays put on a zero direction).
  void AddTornado(engine::Vec3 _startPos, engine::Vec3 _vtMove, int _Damage);
  void ShootBumerang(engine::GameObject* _startPos, engine::GameObject* _tg, float _Distan,
                     float _timedl, float _angle, int _numbl, int _dmg, float _speedBl);
  // The first marker on _tg, the others at random within _rangeSkill of it (horizontally).
  void AddMatricBoom(int _dmg, int _numB, float _rangeSkill, engine::GameObject* _tg);
  void AddLaze(engine::Vec3 _POs, engine::Vec3 _eulerAngles, int _Damage, engine::Color _cl);
  void WaterSpell(engine::Vec3 _Pos, int _Damage);
  // The zone stands at _Pos's position; the object that cast it is kept for the fight report.
  void AddRedZone(engine::GameObject* _Pos, engine::GameObject* _tg, int DMG);

  engine::GameObject* getTornado() { return GetFrom(SkillTornado, ListTornado); }
  engine::GameObject* getPunch() { return GetFrom(SkillPunch, ListPunch); }
  engine::GameObject* getLazeIce() { return GetFrom(EFSkillLaze, ListSkillLazer); }
  engine::GameObject* getWaterSpell() { return GetFrom(EFSkillWaterSpell, ListWaterSpell); }
  engine::GameObject* getEFWaterSpell() { return GetFrom(EFWaterSpell, ListEFWaterSpell); }
  engine::GameObject* getRedZone() { return GetFrom(redZone, ListredZone); }
  engine::GameObject* getMeteorite() { return GetFrom(Meteorite, ListMeteorite); }
  engine::GameObject* getEFMeteorite() { return GetFrom(EFMeteorite, ListEFMeteorite); }
  engine::GameObject* getBumerang() { return GetFrom(EFBumerang, ListBumerang); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The last inactive object of the list, or a new one from the template (null without one).
  engine::GameObject* GetFrom(const engine::Prefab& tpl,
                              std::vector<engine::Ref<engine::GameObject>>& list);
};
