#pragma once
// The hero: composes its stats, walks with the joystick, finds and keeps a target with a
// growing search sphere, fires its gun on the shooting animation, rolls its crits, takes hits
// with dodge, resistance and an immortality window, heals over time, dashes on a flick, dies
// and respawns. The last one created is the scene's hero.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "engine/services/SettingsStore.h"
#include "game/hero/Guncontrol.h"
#include "game/hero/InforHeroes.h"
#include "game/hero/InforPlayer.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIHealth.h"
#include "game/hud/txtHit.h"

class PlayerControl : public engine::Component {
 public:
  // speed, RankCheck, timeAttack, timeImmortal and sizeCam are set from the data record,
  // which holds their defaults.
  InforDefaultHeroes defauData;
  InforPlayer inforFromNPC, inforFromBackpack;
  InforPlayer dataPlayer;
  engine::Ref<Joystick> Joy;
  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::GameObject> parentTarget;
  engine::Ref<engine::GameObject> target;
  std::vector<engine::Ref<engine::GameObject>> PosPets;
  engine::Ref<engine::Camera> Cam;
  float sizeCam = 0;
  engine::Ref<engine::GameObject> ParentCam;
  float speed = 0;
  int oldAnim = 0;
  engine::LayerMask LayerCheckWall = 0;
  std::vector<engine::Ref<engine::Collider>> arrEnemy;
  engine::LayerMask layerCheckEnemy = 0;
  float sizeCheckEnemy = 0;
  float RankCheck = 0;
  engine::Ref<engine::GameObject> targetAttack;
  float CooldownAttack = 0;
  float timeAttack = 0;
  engine::Ref<Guncontrol> GUn;
  engine::Ref<Guncontrol> GunDefault;
  std::vector<engine::Ref<Guncontrol>> ListGun;
  int MaxHealth = 0, Health = 0;
  engine::Ref<UIHealth> UIHealthCOntrol;
  bool isMove = true;
  bool isDie = false;
  engine::Vec3 startPos{};
  float runTimeRecovery = 0;
  engine::Ref<engine::GameObject> WeapondContainer;
  std::vector<engine::Ref<InforHeroes>> ListHeroes;
  std::vector<DataHeroes> ListDataHeroes;
  bool OneHit = false;
  bool Immortal = false;
  float timeImmortal = 0;
  float timeChangeAnim = 0;
  float timeDash = 0;
  engine::Vec3 vtDash{};
  float timeResetPlayer = 0;
  engine::Ref<engine::Collider> Col;
  bool isControl = false;

  static PlayerControl* Instance();

  void UpdateInforPlayer();
  int GetDamage(int _cr);
  int CheckCrit();
  bool CheckHeadShoot();
  void GetHit(int _getdamage, int _isCrit);
  void BonuesHealth(int _Health);
  void SetFullHealth();
  // The equipped gun item's `other` text, or null when no gun is equipped.
  void CheckGun(const std::string* _other, std::string_view _itemName = {});
  void GetDataHeroes();
  void SaveDataHeroes();
  void ReloadCamHeroes();
  void MoveCamtoPlayer();
  void DashPlayer(engine::Vec2 _vtDash);
  void SetTImeImortal(float _t) { timeImmortal = _t; }
  void SetInforHeroes(int _id);
  void SetAnim(int _id, bool _checkTIme, float _timeCHangeAnim);
  // Relayed from the shooting animation.
  void Shoot();
  void ShootDone();
  void RefreshHealthBar();

  // Yaw in degrees of a planar direction (x, z): +z gives 0, +x about 90.
  static float YawOf(float x, float z);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void LoadInforDefault();
  void GetDataNPC1();
  void GetDataBackpack();
  void GetInforHeroes();
  void JoinDataHeroes();
  void CheckMoveSephereCast();
  void CheckTargetAttack();
  void checkAttack();
  void CheckRotate();
  void CHeckDie();
  void ResetPlayer();
  bool JoyPushed() const;
  void FaceModel(float yaw);
  void TurnParentTarget(float yaw);
  float YawToTarget() const;
  void ShowHitText(const std::string& text, const engine::Color* colour, int cr);
  engine::Vec3 pos() const { return transform().position(); }
};

// The stored player level as the hero reads it: kept to [1, 223] whatever the store holds.
int ReadLevelPlayer(const engine::SettingsStore& store);
