// A copy made by World::instantiate owns its references: what pointed into the copied
// tree points into the copy, what pointed outside it stays.
#include <gtest/gtest.h>

#include <vector>

#include "core/Button.h"
#include "core/World.h"

namespace {

// Counts its calls. Add is listed as an operation so that a button can find it by name; the table
// is static because the returned span does not own it.
struct Tally : vq::ComponentOf<Tally> {
  int count = 0;
  void Add() { ++count; }
  std::span<const vq::Operation> operations() const override {
    static constexpr vq::Operation ops[] = {vq::operation<&Tally::Add>("Add")};
    return ops;
  }
};

// A panel's controller, holding the kinds of reference a panel holds.
struct Panel : vq::ComponentOf<Panel> {
  vq::ObjectRef title;               // a child
  vq::Ref<Tally> tally;              // a component on another object of the panel
  std::vector<vq::ObjectRef> cards;  // children in a list
  vq::ObjectRef camera;              // outside the panel
};

class CopyTest : public ::testing::Test {
 protected:
  // Builds the panel as a template with one reference of each kind into its own tree, and the
  // camera as the one reference leading out of it.
  CopyTest() {
    camera = &world.create("camera");
    panel = &world.createTemplate("panel");
    vq::SceneObject& title = world.create("title", panel);
    vq::SceneObject& counter = world.create("counter", panel);
    Tally& tally = counter.add<Tally>();
    vq::SceneObject& button = world.create("btn", panel);
    button.add<vq::Button>().addListener(tally, "Add");
    Panel& p = panel->add<Panel>();
    p.title = &title;
    p.tally = &tally;
    p.camera = camera;
    for (const char* name : {"card0", "card1"}) p.cards.push_back(&world.create(name, panel));
  }

  vq::SceneObject& copy() { return world.instantiate(*panel, {0, 0, 0}, vq::Quat(1, 0, 0, 0)); }

  // Every reference of a copy's Panel lands on the copy's own objects.
  static void expectOwnReferences(vq::SceneObject& copy, vq::SceneObject* outside) {
    // Children are looked up by name in the copy itself, so a reference still aimed at the
    // template or at another copy fails the comparison.
    Panel& p = *copy.get<Panel>();
    EXPECT_EQ(p.title.get(), copy.findChild("title"));
    EXPECT_EQ(p.tally.get(), copy.findChild("counter")->get<Tally>());
    ASSERT_EQ(p.cards.size(), 2u);
    EXPECT_EQ(p.cards[0].get(), copy.findChild("card0"));
    EXPECT_EQ(p.cards[1].get(), copy.findChild("card1"));
    EXPECT_EQ(p.camera.get(), outside);
  }

  vq::World world;
  vq::SceneObject* camera = nullptr;
  vq::SceneObject* panel = nullptr;
};

TEST_F(CopyTest, ReferencesIntoTheCopiedTreePointAtTheCopy) {
  vq::SceneObject& a = copy();
  // A second copy of the same template shows that making the first did not redirect the template's
  // references.
  vq::SceneObject& b = copy();
  expectOwnReferences(a, camera);
  expectOwnReferences(b, camera);
  const Panel& original = *panel->get<Panel>();
  EXPECT_EQ(original.title.get(), panel->findChild("title")) << "the template keeps its own";
  EXPECT_EQ(original.tally.get(), panel->findChild("counter")->get<Tally>());
}

// A button's listener is a reference into the tree as well. Two clicks on one copy and one on the
// other have to give 2, 1 and, on the template, 0.
TEST_F(CopyTest, ACopiedButtonActsOnItsOwnPanel) {
  vq::SceneObject& a = copy();
  vq::SceneObject& b = copy();
  world.frame(1 / 60.0f);
  a.findChild("btn")->get<vq::Button>()->click();
  a.findChild("btn")->get<vq::Button>()->click();
  b.findChild("btn")->get<vq::Button>()->click();
  EXPECT_EQ(a.findChild("counter")->get<Tally>()->count, 2);
  EXPECT_EQ(b.findChild("counter")->get<Tally>()->count, 1);
  EXPECT_EQ(panel->findChild("counter")->get<Tally>()->count, 0);
}

TEST_F(CopyTest, AReusedCopyGetsReferencesToItselfAgain) {
  vq::SceneObject& first = copy();
  world.frame(1 / 60.0f);
  // The object is given up at the end of the next frame, and only then can instantiate hand it out
  // again.
  world.destroy(first);
  world.frame(1 / 60.0f);
  vq::SceneObject& again = copy();
  ASSERT_EQ(&again, &first) << "the parked copy is reused";
  expectOwnReferences(again, camera);
  world.frame(1 / 60.0f);
  again.findChild("btn")->get<vq::Button>()->click();
  // Exactly one: the reused button reaches its own counter, and no listener from its first use
  // adds a second call.
  EXPECT_EQ(again.findChild("counter")->get<Tally>()->count, 1);
}

TEST_F(CopyTest, ACopyOfACopyPointsAtTheNewestCopy) {
  vq::SceneObject& a = copy();
  // The source here is a live copy, not the template. References inside it move on to the new
  // copy, while its own stay as they were.
  vq::SceneObject& b = world.instantiate(a, {0, 0, 5}, vq::Quat(1, 0, 0, 0));
  expectOwnReferences(b, camera);
  expectOwnReferences(a, camera);
}

TEST_F(CopyTest, ReferencesCopiedOutsideACopyAreLeftAlone) {
  vq::SceneObject& a = copy();
  // Plain copies of a reference, made with no instantiate under way, keep their target.
  const vq::ObjectRef title = a.get<Panel>()->title;
  const vq::ObjectRef again = title;
  EXPECT_EQ(again.get(), a.findChild("title"));
}

}  // namespace
