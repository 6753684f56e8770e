/*
 * Watches the character's z and starts a sliding arrow as each mark is passed. The hints share one
 * hint object, so the flags do two jobs: a cleared flag keeps its hint from starting again, and
 * clearing Leftbol or upbol also ends the slide before it. Positions and steps are given in screen
 * pixels and divided by the canvas scale when written. The last hint sets the time scale and
 * closes the overlay.
 */
#include "ui/howtoplay.h"

#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "run/run.h"
#include "track/track.h"

namespace {
constexpr float kStepWait = 0.004f;
constexpr float kStepFade = 0.01f;
constexpr float kDownStepWait = 0.0015f;
constexpr float kDownStepFade = 0.005f;
constexpr float kPixelsPerStep = 20.0f;
}  // namespace

void howtoplay::onStart() {
  howtostyle = object().findChild("stylemuving");
  if (vq::SceneObject* style = howtostyle.get()) howtostylerotay = style->findChild("img");
}

void howtoplay::onFrame() {
  const RunState& run = world().context<RunState>();
  if (!run.isplay) {
    object().setActive(false);
    return;
  }
  const Playermuving* player = world().instance<Playermuving>();
  // Outside a new game the marks are passed without starting a hint or clearing a flag.
  if (!world().context<TrackState>().isnewgame || !player) return;
  const float z = player->object().position().z;
  if (z > kRightMark && rightbol) {
    rightbol = false;
    startRoutine(ringht());
  }
  if (z > kLeftMark && Leftbol) {
    Leftbol = false;
    startRoutine(left());
  }
  if (z > kUpMark && upbol) {
    upbol = false;
    startRoutine(up());
  }
  if (z > kDownMark && downbol) {
    downbol = false;
    startRoutine(down());
  }
}

vq::Vec2 howtoplay::screenSize() const {
  const vq::Screen s = world().input().screen;
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float howtoplay::canvasScale() const {
  const vq::Canvas* canvas = vq::canvasOf(object());
  return canvas ? canvas->scale(world().input().screen) : 1.0f;
}

void howtoplay::place(vq::Vec2 screenPixels, float degrees) {
  // On a canvas scaled by 2, 100 screen pixels become 50 local units; hintPosition multiplies them
  // back.
  if (vq::SceneObject* style = howtostyle.get()) style->setLocalPosition(vq::Vec3(screenPixels / canvasScale(), 0.0f));
  if (vq::SceneObject* arrow = howtostylerotay.get()) arrow->setLocalEulerAngles({0.0f, 0.0f, degrees});
}

void howtoplay::moveBy(vq::Vec2 screenPixels) {
  if (vq::SceneObject* style = howtostyle.get())
    style->setLocalPosition(style->localPosition() + vq::Vec3(screenPixels / canvasScale(), 0.0f));
}

vq::Vec2 howtoplay::hintPosition() const {
  const vq::SceneObject* style = howtostyle.get();
  return style ? vq::Vec2(style->localPosition()) * canvasScale() : vq::Vec2(0.0f);
}

void howtoplay::setArrowAlpha(float alpha) {
  vq::SceneObject* arrow = howtostylerotay.get();
  if (!arrow) return;
  // The arrow's parts fade with it.
  if (vq::Image* image = arrow->get<vq::Image>()) image->colour.w = alpha;
  for (vq::SceneObject* part : arrow->children())
    if (vq::Image* image = part->get<vq::Image>()) image->colour.w = alpha;
}

// Serves the right, left and up hints. A step moves 20 pixels and takes 0.01 off the alpha: 70
// steps cover 1400 pixels and fade from 1 to about 0.3, while 100 steps cover 2000 and fade to
// about 0.
vq::Routine howtoplay::slide(vq::Vec2 from, float degrees, vq::Vec2 step, int steps, const bool* stopWhenCleared) {
  place(from, degrees);
  co_await vq::wait(0.001f);
  float alpha = 1.0f;
  setArrowAlpha(alpha);
  co_await vq::wait(kStepWait);
  for (int i = 0; i < steps; ++i) {
    moveBy(step);
    alpha -= kStepFade;
    setArrowAlpha(alpha);
    // Read through the pointer at every step, because onFrame clears the flag while this routine
    // waits.
    if (stopWhenCleared && !*stopWhenCleared) co_return;
    co_await vq::wait(kStepWait);
  }
}

vq::Routine howtoplay::ringht() {
  const vq::Vec2 screen = screenSize();
  // The height is halved as a whole number, so 721 gives 360.
  return slide({0.0f, static_cast<float>(static_cast<int>(screen.y) / 2)}, 0.0f, {kPixelsPerStep, 0.0f}, 70, &Leftbol);
}

vq::Routine howtoplay::left() {
  const vq::Vec2 screen = screenSize();
  return slide({screen.x, static_cast<float>(static_cast<int>(screen.y) / 2)}, 180.0f, {-kPixelsPerStep, 0.0f}, 70,
               &upbol);
}

vq::Routine howtoplay::up() {
  const vq::Vec2 screen = screenSize();
  // With a null flag, no later mark cuts this slide short.
  return slide({static_cast<float>(static_cast<int>(screen.x) / 2), 0.0f}, 90.0f, {0.0f, kPixelsPerStep}, 100, nullptr);
}

vq::Routine howtoplay::down() {
  const vq::Vec2 screen = screenSize();
  place({static_cast<float>(static_cast<int>(screen.x) / 2), screen.y}, -90.0f);
  float alpha = 1.0f;
  setArrowAlpha(alpha);
  // Unlike slide, this fades before each wait and moves after it. At 0.005 a step, 100 steps end
  // near alpha 0.5, 2000 pixels lower.
  for (int i = 0; i < 100; ++i) {
    alpha -= kDownStepFade;
    setArrowAlpha(alpha);
    co_await vq::wait(kDownStepWait);
    moveBy({0.0f, -kPixelsPerStep});
  }
  // Comes after the last step, so an overlay hidden midway, which ends the routine, leaves the
  // time scale alone.
  world().time().setTimeScale(kAfterTutorial);
  object().setActive(false);
}
