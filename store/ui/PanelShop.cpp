/*
 * Sells packs of gold and gems. A ShopItem's button passes its pack number to PanelShop, which
 * turns the catalogue row into a Commodity and hands it to the deposit panel. The credit comes
 * later, as a charge event raised through FunctionDefine, and the id in that event's record picks
 * the gold or the gem counter. The panel claims the instance and subscribes in Awake, and undoes
 * both in OnDestroy.
 */
#include "store/ui/PanelShop.h"
#include "store/ui/UiFind.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "store/common/FunctionDefine.h"
#include "store/ui/DepositInfoUI.h"

// Each key repeats its row's index. Ids from 101 up are gems and lower ones gold, a boundary
// PackText and OnChargeSuccess test by number. Row 1 must stay, because CommodityFor falls back to
// it without checking that it exists.
const std::map<int, PanelShop::ProductData> PanelShop::ProductDataDict = {
    {1, {1, 5, 600, "1"}},          {2, {2, 10, 1200, "2"}},        {3, {3, 20, 2400, "3"}},
    {4, {4, 50, 6000, "4"}},        {5, {5, 100, 12000, "5"}},      {6, {6, 200, 24000, "6"}},
    {101, {101, 10, 100, "101"}},   {102, {102, 20, 200, "102"}},   {103, {103, 50, 500, "103"}},
    {104, {104, 100, 1000, "104"}}, {105, {105, 200, 2000, "105"}}, {106, {106, 500, 5000, "106"}},
};

PanelShop* PanelShop::Instance() { return engine::Instance<PanelShop>::get(); }

void PanelShop::Awake() {
  engine::Instance<PanelShop>::ClaimLast(*this);
  Subscribe();
}

// If no FunctionDefine existed during Awake, Subscribe did nothing then, and this second call
// catches up.
void PanelShop::Start() {
  Subscribe();
  RefreshState();
}

void PanelShop::OnDestroy() {
  Unsubscribe();
  engine::Instance<PanelShop>::Release(*this);
}

void PanelShop::Subscribe() {
  auto* fd = FunctionDefine::Instance();
  if (!fd) return;
  // Removed first, so running twice keeps one subscription.
  fd->chargeSuccessCallBackParams1.Remove(this, &PanelShop::OnChargeSuccess);
  fd->chargeFailCallBackParams1.Remove(this, &PanelShop::OnChargeFailed);
  fd->chargeSuccessCallBackParams1.Add(this, &PanelShop::OnChargeSuccess);
  fd->chargeFailCallBackParams1.Add(this, &PanelShop::OnChargeFailed);
}

// The callbacks are bound to this object's pointer, so they have to be removed before it is
// destroyed.
void PanelShop::Unsubscribe() {
  auto* fd = FunctionDefine::Instance();
  if (!fd) return;
  fd->chargeSuccessCallBackParams1.Remove(this, &PanelShop::OnChargeSuccess);
  fd->chargeFailCallBackParams1.Remove(this, &PanelShop::OnChargeFailed);
}

void PanelShop::RefreshState() {
  auto* fd = FunctionDefine::Instance();
  // A missing FunctionDefine counts as closed, just like settings that were not applied.
  bool open = fd && fd->settingsApplied();
  if (notSetUp) notSetUp->SetActive(!open);
  if (items) items->SetActive(open);
}

NetWork::Commodity PanelShop::CommodityFor(int index) {
  auto it = ProductDataDict.find(index);
  if (it == ProductDataDict.end()) {
    // Price and grant stay those of pack 1, but a wrong id in the layout is not silent.
    engine::Log().Error("PanelShop: pack {} is not in the catalogue; selling pack 1", index);
    it = ProductDataDict.find(1);
  }
  const ProductData& p = it->second;
  NetWork::Commodity c;
  c.id = p.index;
  c.amount = p.amount;
  // The grant travels twice: here as a double, and in posision as the int that PackText and
  // OnChargeSuccess read back. Pack 3 carries 2400 in both.
  c.extra_items = {{"2", static_cast<double>(p.coinCount)}};
  c.productId = p.productStr;
  c.posision = p.coinCount;
  return c;
}

std::string PanelShop::PackText(const NetWork::Commodity& commodity) {
  return std::to_string(commodity.posision) + (commodity.id >= 101 ? " gems" : " gold");
}

void PanelShop::BuyProduct(int index) {
  engine::Log().Info("PanelShop index = {}", index);
  auto* fd = FunctionDefine::Instance();
  if (!fd || !fd->settingsApplied()) {
    engine::Log().Warning("PanelShop: the store is not set up; nothing is offered");
    // The packs may still be on show from an earlier refresh, so the view is brought in line with
    // the refusal.
    RefreshState();
    return;
  }
  auto commodity = CommodityFor(index);
  if (auto* deposit = DepositInfoUI::Instance()) deposit->Show(commodity);
}

void PanelShop::OnChargeSuccess(const NetWork::Commodity& commodity) {
  engine::Log().Info("PanelShop OnChargeSuccess index = {}", commodity.id);
  if (commodity.id >= 101) {
    // Calling an empty std::function throws, hence the test before each counter.
    if (wallet.ChangeGem) wallet.ChangeGem(commodity.posision);
  } else {
    if (wallet.ChangeGold) wallet.ChangeGold(commodity.posision);
  }
}

void PanelShop::OnChargeFailed(const NetWork::Commodity& commodity) {
  engine::Log().Info("PanelShop OnChargeFailed index = {}", commodity.id);
}

void ShopItem::Awake() {
  if (!buyBtn) buyBtn = storeui::RefOf(gameObject().GetComponent<engine::Button>());
  if (buyBtn) buyBtn->onClick.Add([this] { OnBuyBtn(); });
}

void ShopItem::OnBuyBtn() {
  if (auto* shop = PanelShop::Instance()) shop->BuyProduct(index);
}

void PanelBackdrop::OnEnable() {
  if (backdrop) backdrop->SetActive(true);
}

void PanelBackdrop::OnDisable() {
  if (backdrop) backdrop->SetActive(false);
}
