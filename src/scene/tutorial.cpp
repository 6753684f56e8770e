#include "scene/tutorial.h"

#include "core/Canvas.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "ui/howtoplay.h"

namespace {
constexpr int kTutorialOrder = 5;  // over the run's display, under the pause panel
constexpr vq::Vec2 kArrow{260.0f, 160.0f};

vq::Image& white(vq::SceneObject& o) {
  auto& image = o.add<vq::Image>();
  image.cornerRadius = kArrow.y * 0.08f;
  image.raycastTarget = false;
  return image;
}

// An arrow pointing along +x: the image "img" is its shaft, with the head as a child, both
// white so that the hint's alpha fades them.
void arrow(vq::World& world, vq::SceneObject& style) {
  vq::SceneObject& img = world.create("img", &style);
  img.add<vq::UiRect>().anchorAt(vq::Vec2(0.5f), {kArrow.x, kArrow.y * 0.35f});
  white(img);
  vq::SceneObject& head = world.create("head", &img);
  head.add<vq::UiRect>().anchorAt({1.0f, 0.5f}, vq::Vec2(kArrow.y * 0.7f));
  head.setLocalPosition({-kArrow.y * 0.25f, 0.0f, 0.0f});
  head.setLocalEulerAngles({0.0f, 0.0f, 45.0f});
  white(head);
}
}  // namespace

vq::SceneObject& buildHowToPlay(vq::World& world) {
  vq::SceneObject& canvas = world.create("tutorialcanvas");
  canvas.add<vq::Canvas>().sortOrder = kTutorialOrder;
  vq::SceneObject& overlay = world.create("UIHowToPlay", &canvas);
  overlay.add<vq::UiRect>().stretch();
  vq::SceneObject& style = world.create("stylemuving", &overlay);
  // Anchored at the bottom left: its position is the hint's place in screen pixels.
  style.add<vq::UiRect>().anchorAt({0.0f, 0.0f}, kArrow);
  style.get<vq::UiRect>()->pivot = vq::Vec2(0.5f);
  arrow(world, style);
  overlay.add<howtoplay>();
  overlay.setActive(false);
  return overlay;
}
