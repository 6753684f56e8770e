/*
 * Builds the shop and the main menu's hoverboard offer as two hidden panels on one canvas. The
 * shop has a header with balances and two tab buttons, over an item page and a video page that
 * share one place, the second hidden at first. The kCards table drives the item page: card() turns
 * an entry into widgets and stores the result in the UImanager field the entry names, and
 * itemsPage then reads some of those fields to add details. Purchases go to UImanager by method
 * name; the video buttons ask GetmyJson.
 */
#include "scene/shop.h"

#include <array>
#include <string>
#include <string_view>

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/online.h"
#include "scene/panel_kit.h"
#include "ui/ShopCard.h"
#include "ui/UImanager.h"

namespace {
using vq::Colour;
using vq::Vec2;

using namespace palette;
constexpr int kShopOrder = 15;  // over the main menu, under the game over and the box
constexpr Colour kBackground{0.03f, 0.04f, 0.1f, 0.97f};
constexpr Colour kShade = shade(0.7f);
constexpr Colour kPill{1.0f, 1.0f, 1.0f, 0.12f};
constexpr Vec2 kPage{1080.0f, 1480.0f};
constexpr Vec2 kCardSize{1000.0f, 176.0f};
// This is 10 more than a card's height. The seventh card ends 160 + 6 x 186 + 176 = 1452 below the
// page's top, inside its 1480; an eighth would end at 1638, so another row needs a new layout.
constexpr float kCardPitch = 186.0f;
// The seven cards, in rows down the item page: the four power-ups, then the items.
struct Card {
  // tap and purchase are names of UImanager methods, called on a press of the card and of its buy
  // button; purchase also names that button's object. field says where in UImanager the built card
  // is stored.
  std::string_view name, title, tap, purchase;
  Colour colour;
  vq::ObjectRef UImanager::*field;
  int price;  // the items' fixed price; 0 for a power-up, whose price follows its level
};
// The power-ups must be the first entries of kCards: an index below this count gets a level
// slider, and the cards from it on sit 80 lower, to make room for their own caption.
constexpr int kUpgradeCards = 4;
constexpr std::array<Card, 7> kCards{{
    {"imgjetpack",
     "JETPACK",
     "ClicItemJetpack",
     "BuyitemJetpack",
     {0.9f, 0.45f, 0.15f, 1.0f},
     &UImanager::imgjetpack,
     0},
    {"imgSuperSneakers",
     "SUPER SNEAKERS",
     "ClicItemSuperSneakers",
     "BuyitemSuperSneakers",
     {0.2f, 0.65f, 0.35f, 1.0f},
     &UImanager::imgSuperSneakers,
     0},
    {"imgSuperMagnet",
     "COIN MAGNET",
     "ClicItemSuperMagnet",
     "BuyitemSuperMagnet",
     {0.8f, 0.2f, 0.25f, 1.0f},
     &UImanager::imgSuperMagnet,
     0},
    {"imgX2Coin", "DOUBLE COINS", "ClicItemX2", "BuyitemX2", {0.75f, 0.55f, 0.1f, 1.0f}, &UImanager::imgX2Coin, 0},
    {"imgHoverboard",
     "HOVERBOARD",
     "OpenBigMenuHoverboard",
     "ClicBuyHoverboardInShop",
     {0.55f, 0.25f, 0.8f, 1.0f},
     &UImanager::imgHoverboard,
     UImanager::kHoverboardPrice},
    {"MysteryBox",
     "MYSTERY BOX",
     "OpenBigMenuMysteryBox",
     "ClicBuyMysteryBox",
     {0.6f, 0.4f, 0.2f, 1.0f},
     &UImanager::MysteryBox,
     UImanager::kMysteryBoxPrice},
    {"imgheadstart",
     "HEADSTART",
     "OpenBigMenuHeadstart",
     "ClicBuyHesdstart",
     {0.2f, 0.45f, 0.85f, 1.0f},
     &UImanager::imgheadstart,
     UImanager::kHeadstartPrice},
}};

// A price in coins, in the child "price", with a small coin before it.
vq::Label& price(vq::World& world, vq::SceneObject& card) {
  vq::SceneObject& number = widget(world, "price", card, Vec2(1.0f, 0.85f), Vec2(240.0f, 72.0f), Vec2(-30.0f, 0.0f));
  shape(widget(world, "coin", number, Vec2(0.0f, 0.5f), Vec2(54.0f), Vec2(-36.0f, 0.0f)), kGold, 27.0f);
  return text(number, kSmallFont, kGold);
}

// A card of the row `index` that opens on a tap (its state machine's "open" and "close"),
// grows while open and shows its buy button then, named after the purchase it makes. Its
// name on the top line, its price on the right.
vq::SceneObject& card(vq::World& world, vq::SceneObject& page, const Card& look, int index, UImanager& menus) {
  // Below the caption of its group.
  const float top = index < kUpgradeCards ? 80.0f : 160.0f;
  // Index 0 gives -80 - 88 = -168, so the card's top edge is 80 below the page's. Index 4 gives
  // -160 - 88 - 744 = -992, a top edge at 904, just under the second caption, which covers 829 to
  // 899.
  const Vec2 centre(0.0f, -top - kCardSize.y * 0.5f - kCardPitch * static_cast<float>(index));
  vq::SceneObject& o = widget(world, look.name, page, Vec2(0.5f, 1.0f), kCardSize, centre);
  // Grown about its centre.
  o.get<vq::UiRect>()->pivot = Vec2(0.5f);
  shape(o, look.colour, 36.0f, true);
  o.add<vq::Button>().addListener(menus, look.tap);
  vq::Animator& machine = o.add<vq::Animator>();
  machine.addBool("open");
  machine.addBool("close");
  machine.addState("close");
  machine.addState("open");
  // If both flags are set, close wins: opening also asks for close to be false, and closing asks
  // for close alone, so the machine cannot swing between the two states.
  machine.addTransition("close", "open", {{"open", true}, {"close", false}});
  machine.addTransition("open", "close", "close", true);

  // Children anchored at 0.85 and 0.15 of the height make two lines. One that is 72 high covers
  // 88.4 to 160.4 of the card's 176 on the top line and 15.6 to 87.6 on the bottom one, so they do
  // not meet.
  vq::SceneObject& title = widget(world, "title", o, Vec2(0.0f, 0.85f), Vec2(640.0f, 72.0f), Vec2(36.0f, 0.0f));
  text(title, 62.0f, kWhite, vq::Label::Align::Start).text = look.title;
  vq::Label& cost = price(world, o);
  // A price of 0 leaves the label without text here, since a power-up's price changes with its
  // level.
  if (look.price > 0) cost.text = std::to_string(look.price);
  vq::Button& buy = button(world, look.purchase, o, Vec2(1.0f, 0.15f), Vec2(230.0f, 72.0f), Vec2(-30.0f, 0.0f), "BUY",
                           {.colour = kGreen, .fontSize = kSmallFont, .rim = 5.0f});
  buy.addListener(menus, look.purchase);
  buy.object().setActive(false);
  ShopCard& behaviour = o.add<ShopCard>();
  behaviour.machine = &machine;
  behaviour.buy = &buy.object();
  // Written through the pointer to member: the hoverboard's entry sets menus.imgHoverboard, which
  // itemsPage depends on.
  menus.*look.field = &o;
  return o;
}

// The bottom line of a card, on the left.
vq::SceneObject& bottomLine(vq::World& world, vq::SceneObject& card, std::string_view name, float height) {
  return widget(world, name, card, Vec2(0.0f, 0.15f), Vec2(600.0f, height), Vec2(36.0f, 0.0f));
}

// An upgrade's level on the slider "Slider", out of the sliders' end.
void levelSlider(vq::World& world, vq::SceneObject& card) {
  // The slider is full at kMaxUpgradeLevel; its current value is not set here.
  vq::Slider& level = bottomLine(world, card, "Slider", 34.0f).add<vq::Slider>();
  level.maxValue = static_cast<float>(UImanager::kMaxUpgradeLevel);
  level.background = Colour(0.0f, 0.0f, 0.0f, 0.45f);
  level.fillColour = kGold;
}

vq::Label& owned(vq::World& world, vq::SceneObject& card) {
  return text(bottomLine(world, card, "owned", 70.0f), kSmallFont, kWhite, vq::Label::Align::Start);
}

void groupCaption(vq::World& world, vq::SceneObject& page, std::string_view name, std::string_view words, float y) {
  text(widget(world, name, page, Vec2(0.5f, 1.0f), Vec2(1000.0f, 70.0f), Vec2(0.0f, y)), kSmallFont, kFaded).text =
      words;
}

void itemsPage(vq::World& world, vq::SceneObject& panel, UImanager& menus) {
  // The page's top is 1510 above the panel's bottom and the tab buttons end 400 below its top, so
  // the panel has to be at least 1910 high for the two not to meet.
  vq::SceneObject& page = widget(world, "panel_main_shop", panel, Vec2(0.5f, 0.0f), kPage, Vec2(0.0f, 30.0f));
  menus.panel_main_shop = &page;
  groupCaption(world, page, "powerups", "POWER-UPS", -5.0f);
  groupCaption(world, page, "items", "ITEMS", -85.0f - kCardPitch * kUpgradeCards);
  for (size_t i = 0; i < kCards.size(); ++i) {
    vq::SceneObject& o = card(world, page, kCards[i], static_cast<int>(i), menus);
    if (static_cast<int>(i) < kUpgradeCards) levelSlider(world, o);
  }
  // card() set these fields in the loop above, so the lines that read them have to follow it; that
  // is why the results of get() are used without a check.
  menus.counHoverboard = &owned(world, *menus.imgHoverboard.get());
  text(bottomLine(world, *menus.MysteryBox.get(), "inside", 70.0f), kSmallFont, kWhite, vq::Label::Align::Start).text =
      "What is inside?";
  menus.showyouhaveHeadstar = &owned(world, *menus.imgheadstart.get());
}

// The earn-coins page: a rewarded video for coins, one for keys.
void earnPage(vq::World& world, vq::SceneObject& panel, UImanager& menus) {
  vq::SceneObject& page = widget(world, "panel_Earm_Coin", panel, Vec2(0.5f, 0.0f), kPage, Vec2(0.0f, 30.0f));
  menus.panel_Earm_Coin = &page;
  text(widget(world, "title", page, Vec2(0.5f, 0.8f), Vec2(1000.0f, 90.0f)), 70.0f).text = "WATCH A VIDEO";
  struct Video {
    std::string_view name, words;
    int ck;
    Colour colour;
  };
  for (const Video& video :
       {Video{"btnvideocoin", "GET 300 COINS", 1, kGold}, Video{"btnvideokey", "GET 3 KEYS", 2, kKey}}) {
    const float y = video.ck == 1 ? 0.6f : 0.42f;
    // ck is copied into the listener because video is gone once the loop ends, long before a
    // press; 1 goes with the coins and 2 with the keys. The controller is looked up at the press,
    // and without one nothing happens.
    button(world, video.name, page, Vec2(0.5f, y), Vec2(720.0f, 170.0f), Vec2(0.0f), video.words,
           {.colour = video.colour, .fontSize = 70.0f, .rim = 8.0f})
        .addListener([&world, ck = video.ck] {
          if (GetmyJson* online = world.instance<GetmyJson>()) online->showRewardvideo(ck);
        });
  }
  page.setActive(false);
}

void shopPanel(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = cover(world, "shoppanel", canvas, kBackground);
  menus.shoppanel = &panel;
  text(widget(world, "title", panel, Vec2(0.5f, 1.0f), Vec2(600.0f, 130.0f), Vec2(0.0f, -40.0f)), 110.0f, kGold).text =
      "SHOP";
  button(world, "btncloseshop", panel, Vec2(0.0f, 1.0f), Vec2(130.0f), Vec2(40.0f, -40.0f), "X",
         {.colour = kShade, .fontSize = 72.0f, .rim = 6.0f})
      .addListener(menus, "CloseShop");
  // The balances in the header.
  constexpr Vec2 kBalance{420.0f, 90.0f};
  menus.txtcoininshop =
      &balance(world, "coins", panel, Vec2(0.5f, 1.0f), kBalance, Vec2(-230.0f, -190.0f), kPill, kGold, "C");
  menus.txtkeyinshop =
      &balance(world, "keys", panel, Vec2(0.5f, 1.0f), kBalance, Vec2(230.0f, -190.0f), kPill, kKey, "K");
  button(world, "btnshopitems", panel, Vec2(0.5f, 1.0f), Vec2(440.0f, 100.0f), Vec2(-230.0f, -300.0f), "ITEMS",
         {.colour = kBlue, .fontSize = kSmallFont})
      .addListener(menus, "onpenshop");
  button(world, "btnshopearn", panel, Vec2(0.5f, 1.0f), Vec2(440.0f, 100.0f), Vec2(230.0f, -300.0f), "FREE COINS",
         {.colour = kBlue, .fontSize = kSmallFont})
      .addListener(menus, "onpenshopEarm");
  itemsPage(world, panel, menus);
  earnPage(world, panel, menus);
  // Hiding the panel leaves the pages' own states alone: the item page stays the active one inside
  // it.
  panel.setActive(false);
}

// The main menu's offer: a hoverboard for 300 coins, with the boards owned.
void hoverboardOffer(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  vq::SceneObject& panel = cover(world, "showbuyvaninthemain", canvas, Colour(0.0f, 0.0f, 0.0f, 0.55f));
  menus.showbuyvaninthemain = &panel;
  vq::SceneObject& offer = widget(world, "card", panel, Vec2(0.5f), Vec2(880.0f, 760.0f));
  shape(offer, Colour(0.06f, 0.07f, 0.16f, 0.95f), 48.0f);
  text(widget(world, "title", offer, Vec2(0.5f, 0.86f), Vec2(840.0f, 110.0f)), 96.0f, kGold).text = "HOVERBOARD";
  text(widget(world, "line", offer, Vec2(0.5f, 0.7f), Vec2(840.0f, 70.0f)), kSmallFont).text = "Double tap to ride";
  text(widget(world, "ownedcaption", offer, Vec2(0.5f, 0.56f), Vec2(840.0f, 70.0f)), kSmallFont, kFaded).text =
      "BOARDS OWNED";
  menus.showvan1 = &text(widget(world, "showvan1", offer, Vec2(0.5f, 0.45f), Vec2(840.0f, 100.0f)), 90.0f,
                         Colour(0.75f, 0.3f, 0.95f, 1.0f));
  // The 300 is part of the words, while the shop card's price comes from
  // UImanager::kHoverboardPrice, so the two have to be changed together.
  button(world, "btnbuyvan", offer, Vec2(0.5f, 0.25f), Vec2(520.0f, 140.0f), Vec2(0.0f), "BUY 300",
         {.colour = kGreen, .fontSize = 72.0f, .rim = 8.0f})
      .addListener(menus, "clicthebtnbuyvan");
  button(world, "btnclosebuyvan", offer, Vec2(0.5f, 0.08f), Vec2(300.0f, 90.0f), Vec2(0.0f), "Close",
         {.colour = kShade, .fontSize = kSmallFont})
      .addListener(menus, "closebuyvan");
  panel.setActive(false);
}
}  // namespace

// The canvas itself stays active and only its two panels are hidden. Nothing is read from the
// menus that another builder has to set first: the fields used here are filled on the way.
void buildShop(vq::World& world, UImanager& menus) {
  vq::SceneObject& canvas = world.create("shop");
  canvas.add<vq::Canvas>().sortOrder = kShopOrder;
  shopPanel(world, canvas, menus);
  hoverboardOffer(world, canvas, menus);
}
