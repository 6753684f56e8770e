#pragma once
// The character carousel: the cards are the children of this object, in child order, and
// a horizontal scrollbar's value (0 to 1) is where the row stands. When the finger lifts
// the row glides to the nearest card; the centred card grows to full size and the others
// shrink to 80 %. Left alone for `changeTime` seconds it steps through the cards by
// itself, back and forth between the ends. `next` and `prev` are the arrow buttons.
#include <span>
#include <vector>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Scrollbar;
class World;
}  // namespace vq

class swipe_menu : public vq::ComponentOf<swipe_menu> {
 public:
  static constexpr float kGlide = 0.1f;  // share of the way covered each frame
  static constexpr float kSideScale = 0.8f;
  // The panel of the scene that holds the character carousel, and its canvas.
  static constexpr const char* kPanel = "panelcharacter";
  static constexpr const char* kCanvas = "carouselcanvas";

  vq::ObjectRef scrollbar;  // the object carrying the scrollbar
  std::vector<float> pos;   // each card's scrollbar value, rebuilt on every frame
  float scroll_pos = 0;     // where the row is heading
  int posisi = 0;           // the current card
  bool islastitem = false;  // the automatic steps are on their way back from the last card
  float changeTime = 10;    // seconds untouched before an automatic step
  float timeSinceLast = 1;

  void onStart() override;
  void onFrame() override;

  void next();
  void prev();
  // The timed walk through the cards: 3 s, a step, 10 s, then the same the other way, until
  // it would step from an end card.
  vq::Routine nexta();
  vq::Routine preva();

  std::span<const vq::Operation> operations() const override;

 private:
  // Rebuilds `pos`; the number of cards.
  int layOut();
  // Half the distance between two cards.
  float halfStep() const { return 0.5f / static_cast<float>(pos.size() - 1); }
  bool near(int card) const { return pos[card] - halfStep() < scroll_pos && scroll_pos < pos[card] + halfStep(); }
  void autoStep();
  vq::Routine walk(bool forward);
  void headFor(int card);
  vq::Scrollbar* bar() const;
};

// Opens or closes the character carousel panel of the scene.
void showCharacterCarousel(vq::World& world, bool on);
