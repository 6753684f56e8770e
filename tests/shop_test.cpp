// The shop: the upgrade ladder and its cap, the hoverboards, boxes and headstarts with
// their prices and labels, the cards that open one at a time, the earn-coins page and the
// main menu's hoverboard offer, all pressed through their buttons as a finger would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "online/GetmyJson.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/managerdata.h"
#include "scene/mainlv.h"
#include "support/KilledChild.h"
#include "support/PanelFit.h"
#include "support/PhysicsWorld.h"
#include "ui/ShopCard.h"
#include "ui/UImanager.h"

namespace {

// The game's scene with an in-memory store and a trace that keeps the purchases.
class ShopScene {
 public:
  // The store and the trace are handed to the world before the scene loads, so that what the
  // scene's start reads and emits goes through them. One frame then runs, so a test meets objects
  // that have been updated once.
  ShopScene() {
    store.setInt("hd", 1);
    world().services().prefs = &store;
    world().services().trace = &trace;
    addScenes(world());
    world().loadSceneNow("mainlv");
    frames(1);
  }
  // Members are destroyed in reverse order, so the trace goes before the world does. Clearing the
  // pointer keeps the world from holding a dead trace while it is torn down.
  ~ShopScene() { world().services().trace = nullptr; }

  vq::World& world() { return w.world; }
  UImanager& menus() { return *world().instance<UImanager>(); }
  managerdata& data() { return *world().instance<managerdata>(); }
  bool shown(const vq::ObjectRef& ref) { return ref.get() && ref->activeInHierarchy(); }
  // Steps one frame at a time because collect() has to close the trace's record after each;
  // running the count in one go would skip that between frames.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      w.frames(1);
      collect();
    }
  }
  // Counts at 60 frames a second, and the added half rounds to the nearest frame instead of
  // cutting off: 0.5 s gives 30.5 and so 30 frames.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // The button of the shown object of that name, as the harness's press finds it.
  vq::Button* shownButton(const std::string& name) {
    vq::SceneObject* o = world().find(name);
    vq::Button* button = o ? o->get<vq::Button>() : nullptr;
    // A button that shows but is not interactable is still returned; the maxed card's test relies
    // on that to read the flag for itself.
    return button && button->isActiveAndEnabled() ? button : nullptr;
  }
  // A tap on the shown button of that name, then the frames a card takes to open.
  void press(const std::string& name) {
    // Clicks the button directly, without the pointer, so it proves nothing about where the button
    // lies; tap() is the way that goes through the screen. A failed assertion here leaves this
    // helper and not the test that called it.
    vq::Button* button = shownButton(name);
    ASSERT_TRUE(button) << name << " does not show";
    button->click();
    frames(2);
  }
  // A finger's press and lift on the middle of a widget, a frame each.
  void tap(const vq::SceneObject& o) {
    const vq::UiPlacement p = vq::placementOf(o, world().input().screen);
    // The middle is taken between the placement's own corners and then carried to screen
    // coordinates, which is what the pointer works in.
    const vq::Vec2 at = p.toScreenPoint((p.min + p.max) / 2.0f);
    world().input().pointer.press(at);
    frames(1);
    world().input().pointer.lift(at);
    frames(1);
  }
  // Calls the menu's operation without a button, then runs a frame so that the shop is up before a
  // test looks for its cards.
  void openShop() {
    menus().onpenshop();
    frames(1);
  }
  // An unset reference gives a text that no test expects, so a missing label fails the comparison
  // instead of being dereferenced.
  std::string label(const vq::Ref<vq::Label>& ref) { return ref.get() ? ref->text : "(none)"; }
  // Unlike label(), this has no fallback: the card must have a child of that name with a Label on
  // it.
  std::string childText(const vq::ObjectRef& card, const char* child) {
    return card->findChild(child)->get<vq::Label>()->text;
  }
  float slider(const vq::ObjectRef& card) { return card->findChild("Slider")->get<vq::Slider>()->value; }

  // Declared before the world's holder so that it is destroyed after it, since the world keeps a
  // pointer to this store.
  vq::MemoryPreferenceStore store;
  // The "buy" events in the order they came, since the scene was made. Refused purchases are here
  // too, with "ok" false.
  std::vector<nlohmann::json> buys;

 private:
  // Ends the trace's frame, which writes it to the stream as JSON, and reads back what was
  // written, keeping the "buy" events from its "ev" list.
  void collect() {
    trace.endFrame(world());
    for (std::string line; std::getline(out, line);) {
      const auto parsed = nlohmann::json::parse(line);
      for (const auto& e : parsed["ev"])
        if (e["ev"] == "buy") buys.push_back(e);
    }
    // Reading to the end leaves the stream's end and fail flags set, and writes made under them
    // would be dropped. This resets the flags, so the next frame's line can be written; it does
    // not empty the stream.
    out.clear();
  }

  testsupport::PhysicsWorld w;
  // Must stay above the trace, which is built on this stream and so has to be constructed after it
  // and destroyed before it.
  std::stringstream out;
  vq::Trace trace{out};
};

// The whole event as the trace should have it. Tests compare it as one value, so a missing or
// additional field fails as a wrong price does. The inner pairs begin with strings, which makes
// the library build an object and not an array.
nlohmann::json buyEvent(const char* item, int price, bool ok) {
  return {{"ev", "buy"}, {"item", item}, {"price", price}, {"ok", ok}};
}

// Ties together the names one upgrade goes by. The button's name is also what invoke() takes, and
// the store's key is also the item named in the "buy" event. The field is a pointer to member, so
// the same table serves the fresh UImanager of each scene.
struct UpgradeCard {
  const char* card;  // also what the card's tap opens
  const char* buyButton;
  const char* key;
  vq::ObjectRef UImanager::*field;
};
// shopForever() picks from this table with a remainder of 4, so a change in the number of rows has
// to be made there too.
const UpgradeCard kUpgradeCards[] = {
    {"imgjetpack", "BuyitemJetpack", "itemfly", &UImanager::imgjetpack},
    {"imgSuperSneakers", "BuyitemSuperSneakers", "giay", &UImanager::imgSuperSneakers},
    {"imgSuperMagnet", "BuyitemSuperMagnet", "magnet", &UImanager::imgSuperMagnet},
    {"imgX2Coin", "BuyitemX2", "x2", &UImanager::imgX2Coin},
};

// Each upgrade gets a scene of its own and climbs the whole ladder through its buy button. Each
// rung is checked in the balance, the store, the slider, the coin label, the power's length and
// the trace.
TEST(Shop, EachUpgradeLevelCostsItsRungOfTheLadderAndLengthensThePowerByThreeSeconds) {
  struct Rung {
    int level;  // before the purchase
    int price;
    float secondsAfter;  // the power's length at the new level
  };
  // The six rungs take a level from 0 to 6. Lengths rise from 13 s at level 1 to 28 s at level 6,
  // three seconds a step.
  constexpr Rung kLadder[] = {{0, 500, 13},   {1, 1500, 16},  {2, 3000, 19},
                              {3, 10000, 22}, {4, 30000, 25}, {5, 100000, 28}};
  // The sum is 145000, exactly what one card costs from end to end, so the balance has to come out
  // at 0 after the last rung.
  int total = 0;
  for (const Rung& rung : kLadder) total += rung.price;

  for (const UpgradeCard& upgrade : kUpgradeCards) {
    SCOPED_TRACE(upgrade.card);
    ShopScene s;
    s.store.setInt("coin", total);
    s.openShop();
    const vq::ObjectRef& card = s.menus().*upgrade.field;
    s.press(upgrade.card);
    for (const Rung& rung : kLadder) {
      SCOPED_TRACE(rung.level);
      EXPECT_EQ(s.childText(card, "price"), std::to_string(rung.price));
      // Read afresh on each rung: the first goes from 145000 to 144500, the second from there to
      // 143000.
      const int before = s.data().Getcoin();
      s.press(upgrade.buyButton);
      EXPECT_EQ(s.data().Getcoin(), before - rung.price);
      EXPECT_EQ(s.store.getInt(upgrade.key), rung.level + 1);
      EXPECT_FLOAT_EQ(s.slider(card), static_cast<float>(rung.level + 1));
      EXPECT_EQ(s.label(s.menus().txtcoininshop), std::to_string(before - rung.price));
      // Getvalueslider() gives the length in ticks, so it is multiplied by the tick's seconds
      // before the comparison.
      EXPECT_NEAR(UImanager::Getvalueslider(rung.level + 1) * UImanager::kTick, rung.secondsAfter, 1e-4f);
      // Fatal, because back() on an empty vector is undefined.
      ASSERT_FALSE(s.buys.empty());
      EXPECT_EQ(s.buys.back(), buyEvent(upgrade.key, rung.price, true));
    }
    EXPECT_EQ(s.data().Getcoin(), 0);
  }
}

// Past level 5 the ladder prices a level at 0: the cards stop at the sliders' end.
TEST(Shop, AMaxedCardShowsMaxedAndItsBuyNeitherChargesNorRaisesTheLevel) {
  for (const UpgradeCard& upgrade : kUpgradeCards) {
    SCOPED_TRACE(upgrade.card);
    ShopScene s;
    // Ten times the dearest rung, so a refusal cannot come from a lack of coins.
    s.store.setInt("coin", 1000000);
    s.store.setInt(upgrade.key, UImanager::kMaxUpgradeLevel);
    s.openShop();
    const vq::ObjectRef& card = s.menus().*upgrade.field;
    EXPECT_EQ(s.childText(card, "price"), "MAXED");
    const vq::Slider& bar = *card->findChild("Slider")->get<vq::Slider>();
    EXPECT_FLOAT_EQ(bar.value, bar.maxValue);
    s.press(upgrade.card);
    vq::Button* buy = s.shownButton(upgrade.buyButton);
    ASSERT_TRUE(buy);
    // The maxed button still shows on the opened card; it just cannot be pressed.
    EXPECT_FALSE(buy->interactable);
    // Called by name too, as a script's call would.
    EXPECT_TRUE(s.menus().invoke(upgrade.buyButton));
    // Lets collect() read the trace once more, so that a purchase made by the call above would be
    // among the events checked below.
    s.frames(1);
    EXPECT_EQ(s.data().Getcoin(), 1000000);
    EXPECT_EQ(s.store.getInt(upgrade.key), UImanager::kMaxUpgradeLevel);
    EXPECT_TRUE(s.buys.empty()) << "a maxed card makes no purchase";
  }
}

TEST(Shop, AMysteryBoxNeedsFiveHundredCoinsAndOpensAtOnce) {
  for (const int coins : {499, 500}) {
    SCOPED_TRACE(coins);
    // Taken from the price constant: 499 gives false and 500 true, so the boundary itself buys.
    const bool bought = coins >= UImanager::kMysteryBoxPrice;
    ShopScene s;
    s.store.setInt("coin", coins);
    s.openShop();
    s.press("MysteryBox");
    s.press("ClicBuyMysteryBox");
    EXPECT_EQ(s.data().Getcoin(), bought ? 0 : 499);
    EXPECT_EQ(s.label(s.menus().txtcoininshop), bought ? "0" : "499");
    EXPECT_EQ(s.shown(s.menus().panelbox), bought);
    EXPECT_EQ(s.data().GetBoxes(), bought ? 1 : 0) << "owed from its purchase until its tap";
    EXPECT_EQ(s.menus().buyitemboxintheshop, bought) << "closing a bought box leads to no results";
    // A refusal leaves an event as well, so the list holds exactly one entry in both cases and
    // differs in "ok".
    EXPECT_EQ(s.buys, std::vector<nlohmann::json>{buyEvent("MysteryBox", 500, bought)});
  }
}

// Hoverboards and headstarts in the shop, and the hoverboard of the main menu's offer: a
// balance one coin short buys nothing; the exact price buys one.
TEST(Shop, ConsumablesNeedTheirWholePriceAndABalanceEqualToItBuys) {
  struct Case {
    const char* name;
    bool inShop;  // else the main menu's offer
    const char* card;
    const char* buyButton;
    const char* key;
    int price;
  };
  const Case cases[] = {
      {"hoverboard", true, "imgHoverboard", "ClicBuyHoverboardInShop", "van", 300},
      {"headstart", true, "imgheadstart", "ClicBuyHesdstart", "fly", 2000},
      {"offer", false, nullptr, "btnbuyvan", "van", 300},
  };
  for (const Case& c : cases) {
    for (const bool enough : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (enough ? " with the price" : " one coin short"));
      ShopScene s;
      // For the hoverboard this is 299 or 300 coins, for the headstart 1999 or 2000. With the
      // exact price the balance must end at 0; one short, it must stay as it was.
      const int coins = enough ? c.price : c.price - 1;
      s.store.setInt("coin", coins);
      if (c.inShop) {
        s.openShop();
        s.press(c.card);
      } else {
        s.menus().openbuyvan();
        s.frames(1);
      }
      s.press(c.buyButton);
      EXPECT_EQ(s.data().Getcoin(), enough ? 0 : coins);
      EXPECT_EQ(s.store.getInt(c.key), enough ? 1 : 0);
      // The event names the store's key, so a board from the shop and one from the main menu's
      // offer leave the same "van" event.
      EXPECT_EQ(s.buys, std::vector<nlohmann::json>{buyEvent(c.key, c.price, enough)});
    }
  }
}

TEST(Shop, OpeningWritesYouHaveWithASpaceForBoardsAndWithoutForHeadstartsAPurchaseWithAColon) {
  ShopScene s;
  s.store.setInt("coin", 5000);
  s.store.setInt("key", 7);
  s.store.setInt("van", 2);
  s.store.setInt("fly", 3);
  // Both ways of opening must fill in the same labels; they differ in which of the two panels
  // shows.
  for (const bool earnPage : {false, true}) {
    SCOPED_TRACE(earnPage ? "earn-coins page" : "item page");
    earnPage ? s.menus().onpenshopEarm() : s.menus().onpenshop();
    s.frames(1);
    EXPECT_EQ(s.label(s.menus().counHoverboard), "You have 2");
    EXPECT_EQ(s.label(s.menus().showyouhaveHeadstar), "You have3");
    EXPECT_EQ(s.label(s.menus().txtcoininshop), "5000");
    EXPECT_EQ(s.label(s.menus().txtkeyinshop), "7");
    EXPECT_EQ(s.shown(s.menus().panel_main_shop), !earnPage);
    EXPECT_EQ(s.shown(s.menus().panel_Earm_Coin), earnPage);
  }
  // The loop ended on the earn-coins page, so the item page has to come back before its cards can
  // be pressed.
  s.press("btnshopitems");
  s.press("imgheadstart");
  s.press("ClicBuyHesdstart");
  EXPECT_EQ(s.label(s.menus().showyouhaveHeadstar), "You have : 4");
  s.press("imgHoverboard");
  s.press("ClicBuyHoverboardInShop");
  EXPECT_EQ(s.label(s.menus().counHoverboard), "You have : 3");
  // 5000 less 2000 for the headstart and 300 for the board.
  EXPECT_EQ(s.label(s.menus().txtcoininshop), "2700");
  // Opening again goes back to the opening words.
  s.press("btnshopitems");
  EXPECT_EQ(s.label(s.menus().counHoverboard), "You have 3");
  EXPECT_EQ(s.label(s.menus().showyouhaveHeadstar), "You have4");
}

TEST(Shop, ATappedCardGrowsAndShowsItsBuyButtonAndTheCardOpenBeforeCloses) {
  ShopScene s;
  s.openShop();
  const auto open = [&](const vq::ObjectRef& card) { return card->get<ShopCard>()->isOpen(); };
  for (const UpgradeCard& upgrade : kUpgradeCards)
    EXPECT_FALSE(s.shownButton(upgrade.buyButton)) << "no card is open at first";

  s.press("imgjetpack");
  // Gives the card 30 frames to reach its full size; right after the press the scale could still
  // be on its way.
  s.seconds(0.5f);
  EXPECT_TRUE(open(s.menus().imgjetpack));
  EXPECT_TRUE(s.shownButton("BuyitemJetpack"));
  EXPECT_NEAR(s.menus().imgjetpack->localScale().x, ShopCard::kOpenScale, 1e-3f);

  // Nothing closes the first card explicitly: opening another one must shrink it back to 1 and
  // take its buy button away.
  s.press("MysteryBox");
  s.seconds(0.5f);
  EXPECT_FALSE(open(s.menus().imgjetpack));
  EXPECT_FALSE(s.shownButton("BuyitemJetpack"));
  EXPECT_NEAR(s.menus().imgjetpack->localScale().x, 1.0f, 1e-3f);
  EXPECT_TRUE(open(s.menus().MysteryBox));
  EXPECT_TRUE(s.shownButton("ClicBuyMysteryBox"));
}

TEST(Shop, TheEarnPagesVideosSayTryAgainLaterWithoutAnAdvertisementLayerAndGiveNothing) {
  ShopScene s;
  s.openShop();
  s.press("btnshopearn");
  EXPECT_FALSE(s.shown(s.menus().panel_main_shop));
  const GetmyJson& online = *s.world().instance<GetmyJson>();
  for (const char* video : {"btnvideocoin", "btnvideokey"}) {
    SCOPED_TRACE(video);
    s.press(video);
    EXPECT_TRUE(s.shown(online.messagePanel));
    EXPECT_EQ(s.label(online.Information), "Try again later!");
    // press() has already run two frames since the message came up, so waiting its full length
    // goes past its end.
    s.seconds(GetmyJson::kMessageSeconds);
    EXPECT_FALSE(s.shown(online.messagePanel));
  }
  EXPECT_EQ(s.data().Getcoin(), 0);
  EXPECT_EQ(s.data().getkey(), 0);
}

TEST(Shop, TheMainMenusOfferShowsTheBoardsOwnedAndABoardBoughtThere) {
  ShopScene s;
  // Written after the scene has loaded, so the offer has to read the store as it opens to show
  // these.
  s.store.setInt("coin", 650);
  s.store.setInt("van", 4);
  s.menus().openbuyvan();
  s.frames(1);
  ASSERT_TRUE(s.shown(s.menus().showbuyvaninthemain));
  EXPECT_EQ(s.label(s.menus().showvan1), "4");
  s.press("btnbuyvan");
  EXPECT_EQ(s.label(s.menus().showvan), "5");
  EXPECT_EQ(s.label(s.menus().showvan1), "5");
  // 650 less the board's 300.
  EXPECT_EQ(s.label(s.menus().showcoin), "350");
  s.press("btnclosebuyvan");
  EXPECT_FALSE(s.shown(s.menus().showbuyvaninthemain));
}

TEST(Shop, TheCloseButtonClosesTheShop) {
  ShopScene s;
  s.openShop();
  // Without this the last check would also pass for a shop that had not opened.
  ASSERT_TRUE(s.shown(s.menus().shoppanel));
  s.press("btncloseshop");
  EXPECT_FALSE(s.shown(s.menus().shoppanel));
}

// From the smallest phone to the tallest, and the desktop window: every widget of the shop
// and of the hoverboard offer is on the screen and its words readable, and a finger's
// taps on a card and then on its buy button buy.
TEST(Shop, FitsEveryPortraitScreenAndTakesAFingersTaps) {
  const vq::Screen screens[] = {{480, 800}, {540, 960}, {1080, 1920}, {1440, 3200}};
  for (const vq::Screen screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
    ShopScene s;
    // The scene has already run a frame at the default size, so the layout must follow a change of
    // screen.
    s.world().input().screen = screen;
    // Enough for a board at 300, which leaves 500, and too little for a headstart at 2000.
    s.store.setInt("coin", 800);
    s.openShop();
    // Opens a card and the offer together, so the fit is checked with a buy button and the offer's
    // widgets showing.
    s.menus().ClicItemSuperMagnet();
    s.menus().openbuyvan();
    s.seconds(0.5f);

    vq::SceneObject& canvas = *s.world().find("shop");
    testsupport::expectOnScreenAndReadable(canvas, screen);
    s.menus().onpenshopEarm();
    s.frames(1);
    testsupport::expectOnScreenAndReadable(canvas, screen);

    // Taps go by their place on the screen, so the offer is put away and the item page brought
    // back first.
    s.menus().closebuyvan();
    s.menus().onpenshop();
    s.frames(1);
    // The order matters: the buy button shows after its card has been tapped open, and the half
    // second lets the card stop growing before the next tap is aimed.
    for (const char* name : {"imgheadstart", "ClicBuyHesdstart"}) {
      SCOPED_TRACE(name);
      s.tap(*s.world().find(name));
      s.seconds(0.5f);
    }
    EXPECT_EQ(s.store.getInt("fly"), 0) << "800 coins buy no headstart";
    for (const char* name : {"imgHoverboard", "ClicBuyHoverboardInShop"}) {
      SCOPED_TRACE(name);
      s.tap(*s.world().find(name));
      s.seconds(0.5f);
    }
    EXPECT_EQ(s.store.getInt("van"), 1);
    EXPECT_EQ(s.data().Getcoin(), 500);
  }
}

// What the shop's buttons bought, as a store holds it: the coins they cost and how many.
struct Bought {
  int cost = 0;
  int count = 0;
};

// Works back from the counts in the store to what they must have cost, without looking at the
// coins, so the two can be compared.
Bought boughtIn(vq::PreferenceStore& store) {
  Bought bought;
  const int boards = store.getInt("van"), headstarts = store.getInt("fly");
  bought.cost = boards * UImanager::kHoverboardPrice + headstarts * UImanager::kHeadstartPrice;
  bought.count = boards + headstarts;
  for (const UpgradeCard& upgrade : kUpgradeCards) {
    const int level = store.getInt(upgrade.key);
    // A level is paid for rung by rung from 0: level 3 costs 500 + 1500 + 3000 = 5000 and counts
    // as three purchases.
    for (int l = 0; l < level; ++l) bought.cost += managerdata::Getprice(l);
    bought.count += level;
  }
  return bought;
}

// Hoverboards, headstarts and every upgrade level in turn, through the shop's operations,
// telling the pipe how many things were bought after each purchase.
void shopForever(const std::filesystem::path& file, int acknowledgements) {
  // Builds just the two objects the purchases need, with no scene loaded. The loop has no exit:
  // the process ends by being killed.
  vq::SqlitePreferenceStore store(file);
  vq::World world;
  world.services().prefs = &store;
  world.create("managerdata").add<managerdata>();
  UImanager& shop = world.create("UImanager").add<UImanager>();
  for (int i = 0;; ++i) {
    // Every third turn is an upgrade's, and the four take those turns in rotation: turns 2, 5, 8
    // and 11 go to rows 0 to 3, and turn 14 to row 0 again.
    const int upgrade = (i / 3) % 4;
    if (i % 3 == 0) {
      shop.ClicBuyHoverboardInShop();
    } else if (i % 3 == 1) {
      shop.ClicBuyHesdstart();
    } else if (store.getInt(kUpgradeCards[upgrade].key) < UImanager::kMaxUpgradeLevel) {
      shop.invoke(kUpgradeCards[upgrade].buyButton);
    } else {
      // A maxed upgrade would buy nothing, so a board takes its turn and the count still rises by
      // one.
      shop.ClicBuyHoverboardInShop();
    }
    // Sent after the purchase has returned, and counted from the store, so a number the parent has
    // read stands for purchases already made.
    testsupport::acknowledge(acknowledgements, boughtIn(store).count);
  }
}

TEST(Shop, APurchaseKilledAtAnyMomentIsWhollyKeptOrWhollyUndone) {
  constexpr int kCoinsAtStart = 2000000;  // enough for every purchase before the kill
  // The kill comes early and late in the run. Even 600 purchases stay within the starting coins:
  // 200 headstarts cost 400000, the upgrades at most 580000 and 400 boards at most 120000, 1100000
  // together.
  for (int acknowledgedBeforeKill : {1, 25, 160, 600}) {
    SCOPED_TRACE(acknowledgedBeforeKill);
    std::string folder = (std::filesystem::temp_directory_path() / "velquor-shop-XXXXXX").string();
    // mkdtemp() writes the folder's real name over the X's in place, which is why the string is
    // not const.
    ASSERT_TRUE(mkdtemp(folder.data()));
    // The store that puts in the starting coins is a temporary in its own block, closed again
    // before the child opens the same file.
    const std::filesystem::path file = std::filesystem::path(folder) / "prefs.sqlite";
    { vq::SqlitePreferenceStore(file).setInt("coin", kCoinsAtStart); }
    const int last =
        testsupport::killAfterAcknowledgements(acknowledgedBeforeKill, [&](int pipe) { shopForever(file, pipe); });

    // Opened anew after the child's death, so it shows what reached the file and nothing the child
    // held in memory.
    vq::SqlitePreferenceStore store(file);
    const Bought bought = boughtIn(store);
    // The purchase in flight at the kill may or may not have made it.
    EXPECT_GE(bought.count, last);
    // One more at most, since the child acknowledges a purchase before it starts the next.
    EXPECT_LE(bought.count, last + 1);
    // Coins taken without the item, or the item given without the debit, would break this
    // equality.
    EXPECT_EQ(store.getInt("coin"), kCoinsAtStart - bought.cost) << "everything kept was paid for";
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
