/*
 * Shows one dragon's record in a panel row and turns the row's clicks into purchases. SetInforItem
 * copies the record's index and prices into the row, and the click methods work from those copies,
 * so it must run before the first click and again when the record changes. Payment goes through
 * GameControl, and the station then carries out the change.
 */
#include "game/allies/UIUpgradeDragon.h"

#include "game/allies/NPCBulletBot.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"

namespace {
void SetText(const engine::Ref<engine::Label>& l, const std::string& t) {
  if (auto* label = l.get()) label->text = t;
}
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Click() {
  if (auto* s = SoundControl::Instance()) s->PlayClick();
}
}  // namespace

void UIUpgradeDragon::BindButtons() {
  engine::Ref<UIUpgradeDragon> self = engine::RefTo(*this);
  auto bind = [&](const engine::Ref<engine::Button>& b, void (UIUpgradeDragon::*f)()) {
    if (auto* button = b.get())
      button->onClick.Add([self, f] {
        if (auto* row = self.get()) (row->*f)();
      });
  };
  bind(btUnlock, &UIUpgradeDragon::ClickUnLock);
  bind(btUpgrade, &UIUpgradeDragon::ClickUpgrade);
  bind(btUser, &UIUpgradeDragon::ClickUseDragon);
}

void UIUpgradeDragon::SetInforItem(const InforDragon& _infor, const std::string& _im,
                                   engine::Color _cl) {
  targetInfor = _infor.idDragon;
  coinUpgrade = pets::DragonUpgradePrice(_infor.Level);
  coinUnlock = _infor.CoinUnlock;
  SetText(txtName, _infor.Name);
  SetText(txtInforItem, _infor.Information);
  SetText(txtLevel, "Level " + std::to_string(_infor.Level));
  typeCoin = _infor.typeCoin;
  SetText(txtCoinUnlock, std::to_string(coinUnlock));
  SetText(txtCoinUpgrade, std::to_string(coinUpgrade));
  if (auto* coin = imCoin.get()) coin->sprite = typeCoin == CoinUpgrade::Gem ? imGem : imGold;
  if (auto* item = imItem.get()) {
    item->sprite = _im;
    item->color = _cl;
  }
  if (auto* label = txtName.get()) label->color = _cl;
  if (auto* round = imframeRound.get()) round->color = _cl;
  SetText(txtTimeLife, pets::TimeLifeText(_infor.timeLife, _infor.timeUpgrade));
  // This flag and coinUnlock must both be set before CHeckUnlock, which reads them.
  inUse_ = _infor.InUse();
  CHeckUnlock();
}

void UIUpgradeDragon::CHeckUnlock() {
  // The price doubles as the lock: 500 shows the button and hides prUnlock, while 0 does the
  // reverse.
  Show(btUnlock ? &btUnlock->gameObject() : nullptr, coinUnlock > 0);
  Show(prUnlock.get(), coinUnlock <= 0);
  Show(btUser ? &btUser->gameObject() : nullptr, !inUse_);
}

void UIUpgradeDragon::ClickUnLock() {
  GameControl* gc = GameControl::Instance();
  NPCBulletBot* s = station.get();
  // Everything is checked before gold is taken, so a refused click costs nothing and makes no
  // sound.
  if (!gc || !s || gc->Gold < coinUnlock) return;
  gc->ChangeGold(-coinUnlock);
  s->UnlockDragon(targetInfor);
  Click();
}

void UIUpgradeDragon::ClickUpgrade() {
  GameControl* gc = GameControl::Instance();
  NPCBulletBot* s = station.get();
  // A locked dragon has no upgrade to buy.
  if (!gc || !s || gc->Gold < coinUpgrade || s->IsLocked(targetInfor)) return;
  gc->ChangeGold(-coinUpgrade);
  s->UpgradeDragon(targetInfor);
  Click();
}

void UIUpgradeDragon::ClickUseDragon() {
  if (NPCBulletBot* s = station.get()) s->UseDragon(targetInfor);
  Click();
}
