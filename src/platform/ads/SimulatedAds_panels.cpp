// The simulated advertisements' panels, built from the core widgets alone: the platform
// draws no panel of the game's, so these keep a small builder of their own.
#include <string>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "platform/ads/SimulatedAds.h"

namespace vq {

namespace {
constexpr Colour kBackdrop{0.04f, 0.04f, 0.07f, 1.0f};
constexpr Colour kCard{0.16f, 0.18f, 0.26f, 1.0f};
constexpr Colour kStrip{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Colour kInk{0.1f, 0.1f, 0.14f, 1.0f};
constexpr Colour kClose{0.85f, 0.2f, 0.2f, 1.0f};
constexpr float kBannerHeight = 150.0f;  // reference pixels
constexpr float kStandardBannerWidth = 864.0f;

// The anchor is a fraction of the parent with y pointing up: (0.5, 0.8) on the card is centred
// across and near its top.
SceneObject& placed(World& world, std::string_view name, SceneObject& parent, Vec2 anchor, Vec2 size) {
  SceneObject& o = world.create(name, &parent);
  o.add<UiRect>().anchorAt(anchor, size);
  return o;
}

// takesPointer decides whether the image catches presses: the backdrop and the close button do,
// while the card and the banner strip let them through.
Image& fill(SceneObject& o, Colour colour, float cornerRadius, bool takesPointer) {
  auto& image = o.add<Image>();
  image.colour = colour;
  image.cornerRadius = cornerRadius;
  image.raycastTarget = takesPointer;
  return image;
}

Label& words(SceneObject& o, std::string_view text, float fontSize, Colour colour = Colour(1.0f)) {
  auto& label = o.add<Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.colour = colour;
  label.bold = true;
  label.wrap = false;
  return label;
}
}  // namespace

SceneObject& SimulatedAds::canvas() {
  // Looked up through the reference on each use, so a canvas that no longer exists is built anew.
  if (SceneObject* c = canvas_.get()) return *c;
  SceneObject& c = world_.create("adscreen");
  c.keepAcrossLoads();
  c.add<Canvas>().sortOrder = kCanvasOrder;
  canvas_ = &c;
  return c;
}

// Sets countdown_ and closeButton_ on the way; storing the returned panel in panel_ is left to
// present().
SceneObject& SimulatedAds::buildFullScreen(std::string_view title, std::string_view network, bool closable) {
  SceneObject& panel = world_.create("adfullscreen", &canvas());
  panel.add<UiRect>().stretch();
  // Takes every press, so nothing of the game underneath is reached.
  fill(panel, kBackdrop, 0.0f, true);

  SceneObject& card = placed(world_, "adcard", panel, Vec2(0.5f), Vec2(900.0f, 700.0f));
  fill(card, kCard, 40.0f, false);
  words(placed(world_, "adtitle", card, Vec2(0.5f, 0.8f), Vec2(860.0f, 100.0f)), title, 72.0f);
  words(placed(world_, "adnetwork", card, Vec2(0.5f, 0.5f), Vec2(860.0f, 140.0f)), network, 110.0f);
  // Starts blank and stays so for interstitial and app-open advertisements, since only a rewarded
  // video calls showCountdown().
  countdown_ = &words(placed(world_, "adcountdown", card, Vec2(0.5f, 0.2f), Vec2(860.0f, 90.0f)), "", 60.0f);

  SceneObject& close = placed(world_, "adclose", panel, Vec2(1.0f), Vec2(150.0f));
  close.setLocalPosition(Vec3(-110.0f, -110.0f, 0.0f));
  // A radius of 75, half the button's side of 150, makes it round.
  fill(close, kClose, 75.0f, true);
  // Takes the same path as an outside finish(false), so closing a rewarded video early reports it
  // as not completed. The listener holds this, so the layer must outlive the button.
  close.add<Button>().addListener([this] { finish(false); });
  words(placed(world_, "label", close, Vec2(0.5f), Vec2(150.0f)), "X", 90.0f);
  close.setActive(closable);
  closeButton_ = &close;
  return panel;
}

void SimulatedAds::showCountdown() {
  // Adding 0.999 before truncating rounds up: 0 s shown gives 5, 1.2 s gives 4 (from 4.799) and
  // 4.5 s gives 1.
  const int left = static_cast<int>(kVideoSeconds - showing_->shownFor + 0.999f);
  // Called every frame, but the text is rebuilt only when the whole number changes.
  if (left == countdownShown_) return;
  countdownShown_ = left;
  if (Label* label = countdown_.get()) label->text = "Reward in " + std::to_string(left) + " s";
}

void SimulatedAds::buildBanner(AdNetwork network, BannerSize size) {
  const float width = size == BannerSize::Adaptive ? 1080.0f : kStandardBannerWidth;
  SceneObject& strip = world_.create("adbanner", &canvas());
  auto& rect = strip.add<UiRect>();
  // Anchor and pivot both sit at the middle of the top edge, so the strip hangs down from it.
  rect.anchorMin = Vec2(0.5f, 1.0f);
  rect.anchorMax = Vec2(0.5f, 1.0f);
  rect.pivot = Vec2(0.5f, 1.0f);
  rect.size = Vec2(width, kBannerHeight);
  if (size == BannerSize::Adaptive) {
    // Across the whole top edge, however wide the screen.
    rect.anchorMin.x = 0.0f;
    rect.anchorMax.x = 1.0f;
    // With the anchors at both sides, the width is what is added to the span between them, so 0
    // fits the screen exactly.
    rect.size.x = 0.0f;
  }
  fill(strip, kStrip, 0.0f, false);
  const std::string text = std::string(networkName(network)) + " banner";
  // The label takes the fixed width, not rect.size.x, which is 0 for an adaptive strip.
  words(placed(world_, "label", strip, Vec2(0.5f), Vec2(width, kBannerHeight)), text, 60.0f, kInk);
  // Overwrites the reference, so showBanner() has to remove the old strip before calling this.
  banner_ = &strip;
}

}  // namespace vq
