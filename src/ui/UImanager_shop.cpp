// The shop: its item and earn-coins pages, the upgrade cards with their levels and prices,
// the hoverboards, mystery boxes and headstarts, the cards that open one at a time, and
// the main menu's hoverboard offer. Every purchase is one store batch (see buy).
#include <string>
#include <string_view>

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/progress.h"
#include "ui/ShopCard.h"
#include "ui/UImanager.h"
#include "ui/WidgetRefs.h"

namespace {
// Null when the card is unbound or has no Animator; setanimation takes a null as closing the open
// card.
vq::Animator* machineOf(const vq::ObjectRef& card) {
  vq::SceneObject* o = card.get();
  return o ? o->get<vq::Animator>() : nullptr;
}

// Null at any missing step: no card, no child of that name, or no such widget on it. Callers test
// the result, so a card may lack a part.
template <class W>
W* childWidget(vq::SceneObject* card, std::string_view name) {
  vq::SceneObject* child = card ? card->findChild(name) : nullptr;
  return child ? child->get<W>() : nullptr;
}

// A power-up's stored level, and the setter that adds to it.
struct Upgrade {
  std::string_view item;  // its store key
  // Pointers to members, so that buyUpgrade and loaditem serve all the power-ups with one body.
  int (managerdata::*level)() const;
  void (managerdata::*add)(int);
};
// Each row must pair the getter and the setter of one stored level; a mixed row would charge by
// one power-up's level and raise another's.
constexpr Upgrade kJetpack{"itemfly", &managerdata::GetDataItemFly, &managerdata::SaveDataItemFly};
constexpr Upgrade kSneakers{"giay", &managerdata::GetDataItemGiay, &managerdata::SaveDataItemGiay};
constexpr Upgrade kMagnet{"magnet", &managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet};
constexpr Upgrade kX2{"x2", &managerdata::GetDataItemX2, &managerdata::SaveDataItemX2};

void showShopBalances(const UImanager& ui, const managerdata& store) {
  writeNumber(ui.txtkeyinshop, store.getkey());
  writeNumber(ui.txtcoininshop, store.Getcoin());
}

// One more level of a power-up for the price of the level it is at. A card at the
// sliders' end is maxed: past it the price ladder would give levels away.
void buyUpgrade(UImanager& ui, const vq::ObjectRef& card, const Upgrade& upgrade) {
  managerdata* store = ui.world().instance<managerdata>();
  if (!store) return;
  const int level = (store->*upgrade.level)();
  if (level >= UImanager::kMaxUpgradeLevel) return;
  // The price goes by the level held now: moving from level 2 to 3 costs Getprice(2), and the card
  // then shows level 3 with Getprice(3). When buy fails the card is left as it was.
  if (!buy(*store, upgrade.item, managerdata::Getprice(level), [&] { (store->*upgrade.add)(1); })) return;
  ui.loadatherimg(card.get(), level + 1, managerdata::Getprice(level + 1));
}

// Shows the shop on one of its pages, its labels written from the store.
void openShop(UImanager& ui, bool earnPage) {
  // The cards are refreshed before the panel appears. Both pages take their state from earnPage,
  // so showing one hides the other.
  ui.loaditem();
  setShown(ui.shoppanel, true);
  setShown(ui.panel_main_shop, !earnPage);
  setShown(ui.panel_Earm_Coin, earnPage);
  const managerdata* store = ui.world().instance<managerdata>();
  // Without a store the page still opens, and its labels keep their old words.
  if (!store) return;
  showShopBalances(ui, *store);
  writeText(ui.counHoverboard, "You have " + std::to_string(store->getvan()));
  writeText(ui.showyouhaveHeadstar, "You have" + std::to_string(store->GetFly()));
}
}  // namespace

void UImanager::onpenshop() {
  // CloseShop shows these five again; the earn page leaves them alone.
  for (const vq::ObjectRef* button : {&btn1, &btn2, &btn3, &btn4, &btn5}) setShown(*button, false);
  openShop(*this, false);
}

void UImanager::onpenshopEarm() {
  openShop(*this, true);
}

void UImanager::CloseShop() {
  setShown(shoppanel, false);
  for (const vq::ObjectRef* button : {&btn1, &btn2, &btn3, &btn4, &btn5}) setShown(*button, true);
}

void UImanager::loaditem() {
  const managerdata* store = world().instance<managerdata>();
  if (!store) return;
  for (const auto& [card, upgrade] : {std::pair{&imgjetpack, &kJetpack}, std::pair{&imgSuperSneakers, &kSneakers},
                                      std::pair{&imgSuperMagnet, &kMagnet}, std::pair{&imgX2Coin, &kX2}}) {
    const int level = (store->*upgrade->level)();
    loadatherimg(card->get(), level, managerdata::Getprice(level));
  }
}

// Draws a card from the level and price passed in and does not read the level back from the store,
// so after a purchase the caller must pass the new one. From kMaxUpgradeLevel on, the price gives
// way to MAXED and the buy button stops responding. A null img skips the card.
void UImanager::loadatherimg(vq::SceneObject* img, int valuelv, int valueprice) {
  const bool maxed = valuelv >= kMaxUpgradeLevel;
  if (auto* slider = childWidget<vq::Slider>(img, "Slider")) slider->value = static_cast<float>(valuelv);
  if (auto* price = childWidget<vq::Label>(img, "price")) price->text = maxed ? "MAXED" : std::to_string(valueprice);
  if (const ShopCard* card = img ? img->get<ShopCard>() : nullptr)
    if (vq::SceneObject* buyButton = card->buy.get())
      if (auto* button = buyButton->get<vq::Button>()) button->interactable = !maxed;
  // Runs even when there is no card. buyUpgrade relies on it to show the coins left after a
  // purchase.
  if (const managerdata* store = world().instance<managerdata>()) showShopBalances(*this, *store);
}

void UImanager::BuyitemJetpack() {
  buyUpgrade(*this, imgjetpack, kJetpack);
}

void UImanager::BuyitemSuperSneakers() {
  buyUpgrade(*this, imgSuperSneakers, kSneakers);
}

void UImanager::BuyitemSuperMagnet() {
  buyUpgrade(*this, imgSuperMagnet, kMagnet);
}

void UImanager::BuyitemX2() {
  buyUpgrade(*this, imgX2Coin, kX2);
}

void UImanager::ClicBuyHoverboardInShop() {
  managerdata* store = world().instance<managerdata>();
  // The lambda adds the board as part of the purchase; a failed buy returns before any label
  // changes.
  if (!store || !buy(*store, "van", kHoverboardPrice, [store] { store->savevan(1); })) return;
  showShopBalances(*this, *store);
  writeText(counHoverboard, "You have : " + std::to_string(store->getvan()));
}

// The box bought is owed until its tap credits the prize.
void UImanager::ClicBuyMysteryBox() {
  managerdata* store = world().instance<managerdata>();
  if (!store || !buy(*store, "MysteryBox", kMysteryBoxPrice, [store] { store->SaveBoxes(1); })) return;
  // Set once the purchase has gone through and before openbox, so the opening starts with the flag
  // already up.
  buyitemboxintheshop = true;
  openbox();
  showShopBalances(*this, *store);
}

void UImanager::ClicBuyHesdstart() {
  managerdata* store = world().instance<managerdata>();
  if (!store || !buy(*store, "fly", kHeadstartPrice, [store] { store->SaveFly(1); })) return;
  showShopBalances(*this, *store);
  writeText(showyouhaveHeadstar, "You have : " + std::to_string(store->GetFly()));
}

// layoutamin holds the open card's animator, which keeps one card open at a time. The old card is
// closed before the new one opens, so tapping the open card again leaves it open: its last writes
// are open true and close false. Null closes the open card and leaves none.
void UImanager::setanimation(vq::Animator* animation) {
  if (vq::Animator* open = layoutamin.get()) {
    open->setBool("close", true);
    open->setBool("open", false);
  }
  layoutamin = animation;
  if (animation) {
    animation->setBool("open", true);
    animation->setBool("close", false);
  }
}

void UImanager::OpenBigMenuHoverboard() {
  setanimation(machineOf(imgHoverboard));
}

void UImanager::OpenBigMenuMysteryBox() {
  setanimation(machineOf(MysteryBox));
}

void UImanager::OpenBigMenuHeadstart() {
  setanimation(machineOf(imgheadstart));
}

void UImanager::ClicItemJetpack() {
  setanimation(machineOf(imgjetpack));
}

void UImanager::ClicItemSuperSneakers() {
  setanimation(machineOf(imgSuperSneakers));
}

void UImanager::ClicItemSuperMagnet() {
  setanimation(machineOf(imgSuperMagnet));
}

void UImanager::ClicItemX2() {
  setanimation(machineOf(imgX2Coin));
}

void UImanager::openbuyvan() {
  // Written first, so that the offer appears with current numbers.
  showMainMenuCounters();
  setShown(showbuyvaninthemain, true);
}

void UImanager::closebuyvan() {
  setShown(showbuyvaninthemain, false);
}

void UImanager::clicthebtnbuyvan() {
  managerdata* store = world().instance<managerdata>();
  // The same store key and price as the shop's hoverboard, but here the main menu's counters are
  // refreshed instead of the shop's labels. The offer stays up after a purchase, ready for
  // another.
  if (!store || !buy(*store, "van", kHoverboardPrice, [store] { store->savevan(1); })) return;
  showMainMenuCounters();
}
