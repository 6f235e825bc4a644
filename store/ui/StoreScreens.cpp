/*
 * Builds the store's object trees in code: a services root, an overlay with four screens, and a
 * shop panel with its packs. Small helpers create a sized child and hang widgets on it, and the
 * Build functions nest these and attach each screen's component once its children exist. Object
 * names and nesting are the contract with those components, so renaming or moving a node here can
 * break a lookup there. The services and overlay builders return early when their root is already
 * present; the shop builder has no such test and adds a full set of objects on each call.
 */
#include "store/ui/StoreScreens.h"

#include <string>

#include "engine/ui/Widgets.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/common/OrderLedger.h"
#include "store/network/HttpApiManager.h"
#include "store/paycenter/HttpPayCenterManager.h"
#include "store/ui/CreditCardUI.h"
#include "store/ui/DepositInfoUI.h"
#include "store/ui/PanelShop.h"
#include "store/ui/WaittingUI.h"
#include "store/ui/WebViewCanvas.h"

namespace storeui {

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

constexpr engine::Color kPanel{0.08f, 0.09f, 0.12f, 0.96f};
constexpr engine::Color kCell{0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color kBackdrop{0, 0, 0, 0.55f};

// The position is relative to the parent, so children move with it. The rect has to be assigned
// before its size can be written through it.
GameObject& Node(World& w, GameObject& parent, const std::string& name, Vec2 at = {},
                 Vec2 size = {100, 100}, bool active = true) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  go.transform().rect = engine::RectData{};
  go.transform().rect->size = size;
  go.transform().set_localPosition({at.x, at.y, 0});
  go.SetActive(active);
  return go;
}

engine::Label& Text(World& w, GameObject& parent, const std::string& name, const std::string& text,
                    Vec2 at, Vec2 size, int fontSize = 36) {
  auto& label = Node(w, parent, name, at, size).AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = fontSize;
  return label;
}

// Image, label and button share one object, so finding the node by name gives access to all three.
engine::Button& Button(World& w, GameObject& parent, const std::string& name,
                       const std::string& text, Vec2 at, Vec2 size = {260, 90}) {
  GameObject& go = Node(w, parent, name, at, size);
  go.AddComponent<engine::Image>().color = kCell;
  go.AddComponent<engine::Label>().text = text;
  return go.AddComponent<engine::Button>();
}

void Background(GameObject& go, engine::Color c = kPanel) {
  go.AddComponent<engine::Image>().color = c;
}

// A dimmed screen under a panel: it takes the presses, so nothing behind it can be pressed
// while the panel is up (another pack, the shop's close, the Play button). Large enough for
// any window shape.
void Backdrop(World& w, GameObject& root) {
  Background(Node(w, root, "Backdrop", {}, {6000, 6000}), kBackdrop);
}

// A card-form field: the input with its Title and Notice (W, R, Text).
GameObject& Field(World& w, GameObject& content, const char* name, float y) {
  // The field is handed back as its object, so that BuildCard can hang the extra CVC parts on it.
  GameObject& f = Node(w, content, name, {0, y}, {900, 110});
  Background(f, kCell);
  f.AddComponent<engine::InputField>();
  Text(w, f, "Title", "", {-300, 40}, {300, 40}, 28);
  // W (red) and R (green) occupy the same spot, so if both were active one would cover the other.
  GameObject& notice = Node(w, f, "Notice", {0, -70}, {900, 36});
  Node(w, notice, "W", {-430, 0}, {30, 30}).AddComponent<engine::Image>().color = {0.9f, 0.2f, 0.2f,
                                                                                   1};
  Node(w, notice, "R", {-430, 0}, {30, 30}).AddComponent<engine::Image>().color = {0.2f, 0.9f, 0.3f,
                                                                                   1};
  Text(w, notice, "Text", "", {20, 0}, {840, 36}, 24);
  return f;
}

void BuildServicesImpl(World& w, const std::optional<AppSettings>& settings) {
  // The lookup by name makes a repeated call do nothing, which also means that settings passed on
  // a second call are ignored.
  if (w.Find("StoreServices")) return;
  GameObject& go = w.CreateEmpty("StoreServices");
  auto& fd = go.AddComponent<FunctionDefine>();
  // Applied before the other services are attached, so any of them that reads the settings on
  // waking finds them in place.
  if (settings) fd.Apply(*settings);
  go.AddComponent<NetWork::HttpApiManager>();
  go.AddComponent<NetWorkPayC::HttpPayCenterManager>();
  go.AddComponent<OrderLedger>();
}

void BuildDeposit(World& w, GameObject& canvas) {
  GameObject& root = Node(w, canvas, "DepositInfoUI", {}, {1920, 1080});
  // Created before No_Main because siblings are drawn in order: the dimming must lie under the
  // panel, not over its buttons.
  Backdrop(w, root);
  GameObject& main = Node(w, root, "No_Main", {}, {1100, 760});
  Background(main);
  Text(w, main, "Title", "Choose how to pay", {0, 320}, {700, 60}, 40);
  GameObject& info = Node(w, main, "Info", {0, 60}, {1000, 500});
  GameObject& amount = Node(w, info, "Amount", {0, 170}, {600, 100});
  Text(w, amount, "Value", "", {}, {600, 100}, 56);
  GameObject& pack = Node(w, info, "Pack", {0, 75}, {600, 70});
  Text(w, pack, "Value", "", {}, {600, 70}, 40);
  GameObject& channels = Node(w, info, "Channels", {0, -60}, {1000, 120});
  // Buttons 300 wide at a pitch of 330 leave gaps of 30, and the row takes 960 of the 1000
  // available.
  Button(w, channels, "OnPaypal", "PayPal", {-330, 0}, {300, 110});
  Button(w, channels, "OnCredit", "Card", {0, 0}, {300, 110});
  Button(w, channels, "OnCashApp", "Cash App", {330, 0}, {300, 110});
  Button(w, main, "OnClose", "X", {490, 320}, {100, 80});
  GameObject& contact = Node(w, main, "Contact", {0, -300}, {400, 90});
  Button(w, contact, "Button", "Contact us", {}, {400, 90});
  // Attached after the children, so that a lookup by name the component makes on waking can find
  // them. The other screens follow the same order.
  root.AddComponent<DepositInfoUI>();
}

void BuildCard(World& w, GameObject& canvas) {
  GameObject& root = Node(w, canvas, "CreditCardUI", {}, {1920, 1080});
  Backdrop(w, root);
  GameObject& main = Node(w, root, "No_Main", {}, {1100, 1000});
  Background(main);
  Text(w, main, "Title", "Pay by card", {0, 455}, {700, 60}, 40);
  GameObject& scroll = Node(w, main, "ScrollView", {0, 40}, {1000, 820});
  GameObject& viewport = Node(w, scroll, "Viewport", {}, {1000, 820});
  GameObject& content = Node(w, viewport, "Content", {}, {1000, 820});
  const char* names[] = {"InputField_Number", "InputField_Date", "InputField_CVC",
                         "InputField_First",  "InputField_Last", "InputField_Email"};
  // The first field sits at 340 and each next one 135 lower, which puts the sixth at 340 - 5 * 135
  // = -335.
  float y = 340;
  for (const char* n : names) {
    GameObject& f = Field(w, content, n, y);
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    if (std::string(n) == "InputField_CVC") {
      // The help button hangs under the field's Title, not under the field itself, so its path is
      // Title/HelpBtn.
      Button(w, f.transform().Find("Title")->gameObject(), "HelpBtn", "?", {180, 0}, {50, 40});
      // A screen-sized button without an image, so it takes presses but draws nothing. It comes
      // before FloatCVC, which keeps the tip above it.
      GameObject& click = Node(w, f, "ClickCVC", {}, {1920, 1080});
      click.AddComponent<engine::Button>();
      GameObject& tip = Node(w, f, "FloatCVC", {300, 120}, {360, 200});
      Background(tip, kCell);
      Text(w, tip, "Text", "The 3 or 4 digits on the back of the card", {}, {340, 180}, 24);
    }
    y -= 135;
  }
  Button(w, main, "OnConfirm", "Pay", {0, -440}, {320, 90});
  Button(w, main, "_OnClose_", "X", {490, 450}, {100, 80});
  auto* number = content.transform().Find("InputField_Number");
  // The results of Find are used unchecked here and below, so these names must match the array
  // above.
  number->gameObject().GetComponent<engine::InputField>()->characterLimit = 24;
  content.transform()
      .Find("InputField_Date")
      ->gameObject()
      .GetComponent<engine::InputField>()
      ->characterLimit = 7;
  // Four leaves room for the longer of the two code lengths named in the tip.
  content.transform()
      .Find("InputField_CVC")
      ->gameObject()
      .GetComponent<engine::InputField>()
      ->characterLimit = 4;
  root.AddComponent<CreditCardUI>();
}

void BuildWebPage(World& w, GameObject& canvas) {
  GameObject& root = Node(w, canvas, "WebViewCanvas", {}, {1920, 1080});
  Backdrop(w, root);
  GameObject& mobile = Node(w, root, "MobilePlatform", {}, {1920, 1080});
  Background(mobile);
  // Starts inactive. Measured from centres, its top edge is at -50 + 450 = 400, which stays clear
  // of the toolbar's lower edge at 490 - 50 = 440.
  Node(w, mobile, "WebViewTemp", {0, -50}, {1800, 900}, false);
  GameObject& bar = Node(w, mobile, "Toolbar", {0, 490}, {1920, 100});
  Node(w, bar, "InputField", {-300, 0}, {900, 80}).AddComponent<engine::InputField>();
  GameObject& descScroll = Node(w, bar, "DescScrollView", {500, 0}, {500, 80});
  GameObject& viewport = Node(w, descScroll, "Viewport", {}, {500, 80});
  Text(w, viewport, "Content", "", {}, {500, 80}, 22);
  Button(w, bar, "Go", "Go", {-760, 0}, {120, 80});
  Button(w, bar, "Back", "<", {-880, 0}, {100, 80});
  Button(w, bar, "Close", "Back to the game", {780, 0}, {340, 80});
#if GRIMWARD_DEV_TOOLS
  // Without GRIMWARD_DEV_TOOLS this child does not exist, so code looking for "Editor" has to be
  // under the same switch or accept finding nothing. It starts hidden.
  GameObject& editor = Node(w, root, "Editor", {}, {1400, 900}, false);
  Background(editor);
  const char* fields[] = {"order_id", "end_url", "url_params", "js"};
  float y = 330;
  for (const char* f : fields) {
    Node(w, editor, f, {0, y}, {1200, 90}).AddComponent<engine::InputField>();
    y -= 120;
  }
  Button(w, editor, "Commit", "Commit", {-320, -360});
  Button(w, editor, "Close", "Close", {0, -360});
  Button(w, editor, "Copy", "Copy", {320, -360});
#endif
  root.AddComponent<WebViewCanvas>();
}

void BuildWaiting(World& w, GameObject& canvas) {
  GameObject& root = Node(w, canvas, "WaittingUI", {}, {1920, 1080});
  // Unlike the other three overlay screens, this one gets no backdrop, so nothing built here dims
  // or blocks the area around the cell.
  GameObject& temp = Node(w, root, "CellTemp", {}, {600, 160});
  GameObject& content = Node(w, temp, "Content", {}, {600, 160});
  Text(w, content, "Text", "", {}, {600, 160}, 32);
  root.AddComponent<WaittingUI>();
}

void BuildOverlayImpl(World& w) {
  // The canvas survives scene loads, so a later call finds it here and does not build a second set
  // of screens.
  if (w.Find("StoreCanvas")) return;
  GameObject& canvas = w.CreateEmpty("StoreCanvas");
  canvas.transform().rect = engine::RectData{};
  // Puts the overlay above canvases with a lower sorting order.
  canvas.AddComponent<engine::Canvas>().sortingOrder = 10;
  // The overlay object itself outlives reloads, like the screens it carries.
  w.DontDestroyOnLoad(canvas);
  // Creation order is drawing order: the card form covers the deposit panel, the payment page
  // covers both, and the waiting overlay lies on top.
  BuildDeposit(w, canvas);
  BuildCard(w, canvas);
  BuildWebPage(w, canvas);
  BuildWaiting(w, canvas);
}

void BuildShopPanelImpl(World& w, GameObject& panel, GameObject& root) {
  // Hidden at first; PanelShop::RefreshState later shows either this text or the packs.
  Text(w, panel, "NotSetUp", PanelShop::kNotSetUpText, {0, 0}, {1200, 120}, 40)
      .gameObject()
      .SetActive(false);
  Text(w, panel, "Title", "Gold and gems", {0, 340}, {700, 70}, 44);
  GameObject& items = Node(w, panel, "Items", {0, -20}, {1500, 760});
  int i = 0;
  for (const auto& [index, p] : PanelShop::ProductDataDict) {
    const bool gem = index >= 101;
    // The map is sorted by id, so the six gold packs take i = 0 to 5 and the gems 6 to 11, and i %
    // 6 starts the second row at the left again. Pack 103 has i = 8, so column 2, x = -500 + 400 =
    // -100 and y = -150. A different number of gold packs would shift the gem columns.
    Vec2 at{-500.0f + 200.0f * static_cast<float>(i % 6), gem ? -150.0f : 150.0f};
    // The text is made from the same record a purchase uses, so label and grant agree: pack 4
    // reads "6000 gold" above its price.
    auto& button = Button(w, items, "ShopItem" + std::to_string(index),
                          PanelShop::PackText(PanelShop::CommodityFor(index)) + "\n$" +
                              HelperFuncs::AutoDoubleCash(p.amount),
                          at, {180, 220});
    auto& item = button.gameObject().AddComponent<ShopItem>();
    // Set after AddComponent, which works because the click handler reads index at the moment of
    // the press, not in Awake.
    item.index = index;
    item.buyBtn = engine::RefTo(button);
    ++i;
  }
  panel.AddComponent<ShopControl>();
  // The backdrop must be a sibling of the panel, so a panel without a parent gets none.
  if (engine::Transform* parent = panel.transform().parent()) {
    GameObject& backdrop = Node(w, parent->gameObject(), "ShopBackdrop", {}, {6000, 6000}, false);
    Background(backdrop, kBackdrop);
    // Taking the panel's own index pushes the panel one place up: with the panel at 2, the
    // backdrop becomes 2 and the panel 3, directly above it.
    backdrop.transform().SetSiblingIndex(panel.transform().GetSiblingIndex());
    panel.AddComponent<PanelBackdrop>().backdrop = backdrop.ref();
    // The backdrop reference was assigned only after the component was added, so an OnEnable that
    // ran during the add had nothing to show. This line sets the starting state by hand.
    backdrop.SetActive(panel.activeInHierarchy());
  }
  // The two references below are filled in after the component is added. PanelShop::Awake does not
  // use them; RefreshState does, and it skips one that is unset.
  auto& shop = root.AddComponent<PanelShop>();
  shop.notSetUp = panel.transform().Find("NotSetUp")->gameObject().ref();
  shop.items = items.ref();
}

}  // namespace

void BuildServices(World& w, const std::optional<AppSettings>& settings) {
  BuildServicesImpl(w, settings);
}
void BuildOverlay(World& w) { BuildOverlayImpl(w); }
void BuildShopPanel(World& w, GameObject& panel, GameObject& root) {
  BuildShopPanelImpl(w, panel, root);
}

}  // namespace storeui
