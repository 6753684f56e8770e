// The showroom: the way in from the main menu and back with the camera's switch, the card
// at the centre marker highlighted, shown on the stand and priced, and the buy button
// buying, selecting and asking for the free character's video.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/Animator.h"
#include "core/Button.h"
#include "core/Camera.h"
#include "core/Canvas.h"
#include "core/ScrollView.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "online/GetmyJson.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/Canvatbuyshop.h"
#include "progress/Showandhide.h"
#include "progress/managerdata.h"
#include "progress/rotaychilditem.h"
#include "scene/mainlv.h"
#include "support/AllocationCounter.h"
#include "support/PanelFit.h"
#include "support/PhysicsWorld.h"
#include "support/RunVelquor.h"
#include "ui/UImanager.h"

namespace {

// The game's scene on an in-memory store, with shortcuts to the showroom's parts. A new one starts
// on the loading screen; open() goes on from there.
struct Showroom {
  Showroom() {
    world().services().prefs = &store;
    store.setInt("hd", 1);
    addScenes(world());
    world().loadSceneNow("mainlv");
  }
  // Straight into the showroom, the loading screen ended at once.
  void open() {
    // The loading screen is ended first and the showroom opened from behind it, without the main
    // menu's button. The two frames let the switch take effect before a test reads the cards.
    world().instance<UImanager>()->skipLoading();
    way().backcameratobehigh();
    w.frames(2);
  }

  vq::World& world() { return w.world; }
  managerdata& data() { return *world().instance<managerdata>(); }
  Showandhide& way() { return *world().instance<Showandhide>(); }
  // Found by name, which works while the showroom is open: find() gives null for what does not
  // show, as shown() below relies on.
  Canvatbuyshop& shop() { return *world().find("MEnubuy")->get<Canvatbuyshop>(); }
  vq::Camera& camera() { return *way().object().getInChildren<vq::Camera>(true); }
  std::string label() { return shop().cost->text; }
  bool shown(const char* name) { return world().find(name) != nullptr; }
  void press(const char* name) {
    vq::SceneObject* o = world().find(name);
    // A failure here ends press() and not the calling test, which goes on to its own checks.
    ASSERT_TRUE(o && o->get<vq::Button>()) << name;
    o->get<vq::Button>()->click();
  }
  // Scrolls the shown list to a place (0 its first card, 1 its last) and lets it settle.
  void scrollTo(float at) {
    // Places are fractions of the way from the first card to the last: four characters lie a third
    // apart, three boards a half apart. The frame after it lets the showroom pick the card now at
    // the marker.
    shop().panebuyall->setNormalizedPosition({at, 0.0f});
    w.frames(1);
  }
  // The models the stand shows.
  std::vector<std::string> onStand() {
    std::vector<std::string> names;
    // Looks on the characters' stand and the boards' alike, so a model left behind on the other
    // stand would turn up in the list. A stand that is not showing is not found and adds nothing.
    for (const char* stand : {"characterselecshow", "charactershowvan"})
      if (vq::SceneObject* s = world().find(stand))
        for (vq::SceneObject* model : s->children())
          if (model->activeSelf()) names.push_back(model->name());
    return names;
  }

  // A finger down on a widget's middle, moved by `by` over a few frames, and lifted.
  void drag(const vq::SceneObject& o, vq::Vec2 by) {
    const vq::UiPlacement p = vq::placementOf(o, world().input().screen);
    vq::Vec2 at = p.toScreenPoint((p.min + p.max) / 2.0f);
    world().input().pointer.press(at);
    w.frames(1);
    // Six equal steps with a frame each, so the list sees a moving finger and not a jump: a drag
    // of -840 goes 140 to the left at a time. The finger lifts where the last step ended.
    for (int i = 0; i < 6; ++i) {
      at += by / 6.0f;
      world().input().pointer.move(at);
      w.frames(1);
    }
    world().input().pointer.lift(at);
    w.frames(1);
  }

  // Declared before the world's holder so that it outlives it; the world keeps a pointer to it.
  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
};

TEST(Showroom, TheMainMenuButtonTurnsTheCameraOrthographicAndBackLeavesItAsItWas) {
  Showroom s;
  // Waits out the real loading screen, without open()'s shortcut, for at most 900 frames, or 15 s.
  // The assertion after it tells a menu that came from a wait that ran out.
  for (int i = 0; i < 900 && !s.shown("panelmain"); ++i) s.w.frames(1);
  ASSERT_TRUE(s.shown("panelmain"));
  // More than 5 s of frames, so a menu that showed too early fails as well.
  ASSERT_GT(s.world().time().frameCount(), 300) << "after the loading screen and the fly-in";
  // Remembered before the switch, since the showroom puts its own far clip in its place and the
  // way back must restore this one.
  const float farClip = s.camera().farClip;
  vq::Animator& rig = *s.way().object().get<vq::Animator>();

  s.press("btn2");
  s.w.frames(1);
  EXPECT_EQ(s.camera().projection, vq::Camera::Projection::Orthographic);
  EXPECT_FLOAT_EQ(s.camera().farClip, 1.81f);
  // The rig's animation stands still while the showroom is open and is checked to run again after
  // the way back.
  EXPECT_FALSE(rig.enabled());
  EXPECT_TRUE(s.shown("MEnubuy"));
  EXPECT_FALSE(s.shown("panelmain"));
  EXPECT_TRUE(s.shown("showroomstands"));
  // The stand is inside the little the camera sees.
  const vq::Vec3 stand = s.camera().worldToScreen(s.world().find("showroomstands")->position(), {1080, 1920});
  // The z of worldToScreen() is held against the clip distances: outside them the stand would not
  // be drawn.
  EXPECT_GT(stand.z, s.camera().nearClip);
  EXPECT_LT(stand.z, 1.81f);

  s.press("btnbacktomain");
  s.w.frames(1);
  EXPECT_EQ(s.camera().projection, vq::Camera::Projection::Perspective);
  EXPECT_FLOAT_EQ(s.camera().farClip, farClip);
  EXPECT_TRUE(rig.enabled());
  EXPECT_TRUE(s.shown("panelmain"));
  EXPECT_FALSE(s.shown("MEnubuy"));
  EXPECT_FALSE(s.shown("showroomstands"));
}

TEST(Showroom, TheCardAtTheMarkerIsHighlightedShownOnTheStandAndPriced) {
  // One stop of a list and what the showroom must show there. The label is the price of an item
  // not owned, "SELECTED" for the one in use, or "FREE" for the character that comes with the
  // video sign.
  struct Case {
    bool boards;
    float at;
    const char* item;
    const char* label;
    bool video;
  };
  // At first install "nvgirl" and "vanchinh" are owned and selected.
  const Case cases[] = {
      {false, 0.0f, "nvchinh", "95000", false},    {false, 1 / 3.0f, "nvgirl", "SELECTED", false},
      {false, 2 / 3.0f, "nvgau", "FREE", true},    {false, 1.0f, "santa", "1", false},
      {true, 0.0f, "vanchinh", "SELECTED", false}, {true, 0.5f, "vantron", "47000", false},
      {true, 1.0f, "vancamap", "99000", false},
  };
  Showroom s;
  s.open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Pressed for each case, so a press on the tab already open is covered too.
    s.press(c.boards ? "BTNbuyvan" : "BTNbuyCharacter");
    s.scrollTo(c.at);
    Canvatbuyshop& shop = s.shop();
    EXPECT_EQ(shop.bettent->name(), c.item);
    EXPECT_EQ(s.label(), c.label);
    EXPECT_EQ(shop.imgshowads->activeSelf(), c.video);
    // Exactly one model over both stands, so the one shown before, of either kind, must have gone.
    EXPECT_EQ(s.onStand(), std::vector<std::string>{c.item});
    // Goes through the whole list and not just the card at the marker, so a card that kept its
    // size or its spin after losing the highlight fails.
    for (const vq::ObjectRef& card : c.boards ? shop.img : shop.imgcharacter) {
      const bool highlighted = card->name() == c.item;
      EXPECT_FLOAT_EQ(card->localScale().x, highlighted ? 1.5f : 1.0f) << card->name();
      EXPECT_EQ(card->get<rotaychilditem>()->istrue, highlighted) << card->name();
    }
  }
}

TEST(Showroom, OnlyTheHighlightedCardsBadgeSpins) {
  Showroom s;
  s.open();
  s.scrollTo(0.0f);
  const std::vector<vq::ObjectRef>& cards = s.shop().imgcharacter;
  vq::SceneObject& badge = *cards[0]->findChild("item");
  // Taken after scrollTo()'s frame, in which the badge may already have turned, so the start is
  // not assumed to be zero.
  const vq::Quat before = badge.localRotation();
  s.w.frames(60);
  // 1.5 degrees a frame at 60 frames a second, about the badge's z axis.
  const vq::Quat turn = glm::inverse(before) * badge.localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f, 0.5f);
  // The absolute value accepts either direction of spin.
  EXPECT_NEAR(std::abs(glm::axis(turn).z), 1.0f, 1e-4f);
  // The other badges must still have no rotation at all, so they have not turned since the start
  // either.
  for (size_t i = 1; i < cards.size(); ++i)
    EXPECT_FLOAT_EQ(glm::angle(cards[i]->findChild("item")->localRotation()), 0.0f) << cards[i]->name();
}

TEST(Showroom, ItsFramesAllocateNothingWhileItShowsAndAsTheListGlides) {
  if (!testsupport::countsAllocations()) GTEST_SKIP() << "no allocation counts here";
  Showroom s;
  s.open();
  // Past what the scene's own start makes.
  s.w.frames(300);
  // The press is inside the counted stretch: 120 frames at rest, the tap on a card, and 120 frames
  // as the list glides to it must together allocate nothing.
  const uint64_t before = testsupport::allocations();
  s.w.frames(120);
  s.press("santa");
  s.w.frames(120);
  EXPECT_EQ(testsupport::allocations(), before);
  // Shows that the list did glide, so the count above covers a moving list.
  EXPECT_EQ(s.shop().bettent->name(), "santa");
}

TEST(Showroom, FitsEveryPortraitScreenWithTheModelBetweenTheTopBarAndTheTabs) {
  const vq::Screen screens[] = {{480, 800}, {540, 960}, {1080, 1920}, {1440, 3200}};
  for (const vq::Screen screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
    Showroom s;
    // Set before the showroom opens, so it is laid out and its camera is used at this size.
    s.world().input().screen = screen;
    s.open();
    s.scrollTo(0.0f);  // "nvchinh", the tallest with its cap

    testsupport::expectOnScreenAndReadable(*s.world().find("showroomcanvas"), screen);

    // Screen y grows upwards here: the tabs' upper edge is their largest y and the bar's lower
    // edge its smallest, and the model has to fit between the two.
    const float tabsTop = vq::boundsOf(vq::placementOf(*s.world().find("BTNbuyvan"), screen)).max.y;
    const float barBottom = vq::boundsOf(vq::placementOf(*s.world().find("top"), screen)).min.y;
    vq::SceneObject& model = *s.shop().itemcharacter[0].get();
    // The measurements below hold for this figure, so a change in the list's order should stop the
    // test here.
    ASSERT_EQ(model.name(), "nvchinh");
    vq::SceneObject* head = model.findChild("figure/hips/torso/head");
    ASSERT_TRUE(head);
    const float feet = s.camera().worldToScreen(model.position(), screen).y;
    // The head's position is a point inside it; 0.45 along its own up direction reaches the top of
    // the cap, even if the head is tilted.
    const float cap = s.camera().worldToScreen(head->position() + 0.45f * head->up(), screen).y;
    EXPECT_GT(feet, tabsTop);
    EXPECT_LT(cap, barBottom);
    // Fitting alone would let a tiny model pass, so it must also fill more than half of the space.
    EXPECT_GT(cap - feet, 0.5f * (barBottom - tabsTop)) << "large on its stand";
  }
}

TEST(Showroom, AFingerDraggingTheListMovesTheHighlight) {
  Showroom s;
  s.open();
  // The drag is measured from the first card, so the test depends on starting there.
  ASSERT_EQ(s.shop().bettent->name(), "nvchinh");
  // Two cards to the left, at 420 reference pixels a card on a 1080-wide screen.
  s.drag(*s.shop().imgcharacter[0].get(), {-840.0f, 0.0f});
  // Two seconds for the glide after the lift to come to rest.
  s.w.frames(120);
  const std::string now = s.shop().bettent->name();
  EXPECT_TRUE(now == "nvgau" || now == "santa") << now << ": the list glides on after the lift";
  // The stand and the label must agree with whichever card the list came to rest on.
  EXPECT_EQ(s.onStand(), std::vector<std::string>{now});
  EXPECT_EQ(s.label(), now == "nvgau" ? "FREE" : "1");
}

TEST(Showroom, ACharacterBoughtWithExactlyItsPriceLeavesNoCoinsAndIsSelected) {
  // The exact price and one coin less: the first must buy and leave 0, the second must change
  // nothing.
  for (const int coins : {95000, 94999}) {
    SCOPED_TRACE(coins);
    Showroom s;
    s.data().savecoin(coins);
    s.open();
    s.scrollTo(0.0f);
    ASSERT_EQ(s.label(), "95000");
    s.press("btnbuy");
    const bool enough = coins == 95000;
    EXPECT_EQ(s.data().Getcoin(), enough ? 0 : coins);
    EXPECT_EQ(s.data().GetCharacternvchinh(), enough ? 1 : 0);
    EXPECT_EQ(s.data().Getnowcharacter(), enough ? "nvchinh" : "nvgirl");
    EXPECT_EQ(s.label(), enough ? "SELECTED" : "95000");
    EXPECT_EQ(s.shop().cointxt->text, enough ? "0" : "94999");
    // The rest needs the character to be owned.
    if (!enough) continue;
    // Again: nothing, not even a second debit when the coins come back.
    s.data().savecoin(95000);
    s.press("btnbuy");
    EXPECT_EQ(s.data().Getcoin(), 95000);
    EXPECT_EQ(s.label(), "SELECTED");
  }
}

TEST(Showroom, SelectChoosesAnOwnedItemWithoutPayment) {
  Showroom s;
  // Far below both prices, 95000 and 47000, so a selection that tried to charge would fail or
  // change the balance.
  s.data().savecoin(500);
  // Owned but not in use, which is what makes the label read "SELECT" and not "SELECTED".
  s.data().SetCharacternvchinh(1);
  s.data().Savevantron(1);
  s.open();
  s.scrollTo(0.0f);
  ASSERT_EQ(s.label(), "SELECT");
  s.press("btnbuy");
  EXPECT_EQ(s.data().Getnowcharacter(), "nvchinh");
  EXPECT_EQ(s.label(), "SELECTED");

  s.press("BTNbuyvan");
  s.scrollTo(0.5f);
  ASSERT_EQ(s.label(), "SELECT");
  s.press("btnbuy");
  EXPECT_EQ(s.data().Getvanuser(), "vantron");
  EXPECT_EQ(s.label(), "SELECTED");
  EXPECT_EQ(s.data().Getcoin(), 500);
}

TEST(Showroom, ATappedCardGlidesToTheMarkerAndSantaCostsOneCoin) {
  Showroom s;
  s.data().savecoin(1);
  s.open();
  s.scrollTo(0.0f);
  // No frame runs between this and the two checks after it, so the label and the stand must change
  // within the tap itself.
  s.press("santa");
  // The label is the tapped card's at once, and so is what the buy button buys, though
  // the list is still on its way.
  EXPECT_EQ(s.label(), "1");
  EXPECT_EQ(s.onStand(), std::vector<std::string>{"santa"});
  s.w.frames(60);
  // Santa is the last card, so the glide ends at place 1, reached within a second.
  EXPECT_NEAR(s.shop().panebuyall->normalizedPosition().x, 1.0f, 1e-3f);
  EXPECT_EQ(s.shop().bettent->name(), "santa");
  s.press("btnbuy");
  EXPECT_EQ(s.data().Getcoin(), 0);
  EXPECT_EQ(s.data().GetCharactersaNta(), 1);
  EXPECT_EQ(s.data().Getnowcharacter(), "santa");
  EXPECT_EQ(s.label(), "SELECTED");
}

TEST(Showroom, ABuyRightAfterATapPaysForTheTappedCard) {
  Showroom s;
  // Enough for "nvchinh" too, which is still at the marker when the button is pressed: paying for
  // the wrong card would leave 5000 and not 99999.
  s.data().savecoin(100000);
  s.open();
  s.scrollTo(0.0f);
  ASSERT_EQ(s.label(), "95000");
  s.press("santa");
  s.press("btnbuy");
  EXPECT_EQ(s.data().Getcoin(), 99999);
  EXPECT_EQ(s.data().GetCharactersaNta(), 1);
  EXPECT_EQ(s.data().GetCharacternvchinh(), 0);
}

TEST(Showroom, TheFreeCharacterAsksForAVideoAndWithoutOneGivesNothing) {
  Showroom s;
  s.open();
  s.scrollTo(2 / 3.0f);
  ASSERT_EQ(s.label(), "FREE");
  s.press("btnbuy");
  // The answer is GetmyJson's message panel, up at once, as no frame runs after the press.
  const GetmyJson& online = *s.world().instance<GetmyJson>();
  EXPECT_TRUE(online.messagePanel->activeInHierarchy());
  EXPECT_EQ(online.Information->text, "Try again later!");
  EXPECT_EQ(s.data().GetCharacternvGau(), 0);
  EXPECT_EQ(s.data().Getnowcharacter(), "nvgirl");
  EXPECT_EQ(s.label(), "FREE");
}

// Headless, a script walks into the showroom by the buttons' names and buys "santa" with
// the one coin it has; the trace has the purchase and the store the debit and the grant.
TEST(Showroom, AScriptBuysSantaForItsOneCoinAndGoesBack) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  {
    // The store and the script live in this inner block, so the database is closed and the
    // script's text flushed before the game opens either.
    vq::SqlitePreferenceStore store(dir / "data" / "prefs.sqlite");
    store.setInt("coin", 1);
    std::ofstream script(dir / "s.jsonl");
    script << R"({"t":9.5,"press":"btn2"})"
              "\n"
           << R"({"t":10,"press":"santa"})"
              "\n"
           << R"({"t":11,"press":"btnbuy"})"
              "\n"
           << R"({"t":11.2,"press":"btnbuy"})"
              "\n"
           << R"({"t":11.5,"press":"btnbacktomain"})"
              "\n"
           << R"({"t":12,"quit":true})"
              "\n";
  }
  const auto run = testsupport::runVelquor("--headless --seed 1 --data-dir " + (dir / "data").string() + " --script " +
                                           (dir / "s.jsonl").string() + " --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<vq::Trace::Json> buys;
  std::vector<std::string> panels;
  std::istringstream trace(testsupport::readFile(dir / "t.jsonl"));
  for (std::string text; std::getline(trace, text);) {
    const auto line = vq::Trace::Json::parse(text);
    for (const auto& e : line["ev"])
      if (e["ev"] == "buy") buys.push_back(e);
    const std::string ui = line["ui"].dump();
    // Keeps a list of panels just when it differs from the one before, so the entries are the
    // screens in the order they came and the last is where the session ended.
    if (panels.empty() || panels.back() != ui) panels.push_back(ui);
  }
  // The second press reads "SELECTED" and buys nothing.
  EXPECT_EQ(buys,
            std::vector<vq::Trace::Json>{vq::Trace::Json::parse(R"({"ev":"buy","item":"santa","price":1,"ok":true})")});
  EXPECT_EQ(panels.back(), R"(["panelmain"])");
  EXPECT_NE(std::find(panels.begin(), panels.end(), R"(["MEnubuy"])"), panels.end());
  // Opened after the game has ended, so it shows what the session left on disk.
  vq::SqlitePreferenceStore store(dir / "data" / "prefs.sqlite");
  EXPECT_EQ(store.getInt("coin"), 0);
  EXPECT_EQ(store.getInt("santa"), 1);
  EXPECT_EQ(store.getString("nowcharacter"), "santa");
}

}  // namespace
