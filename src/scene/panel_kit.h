#pragma once
// Building blocks of the menus' and the in-run display's panels: placed rectangles,
// rounded shapes and single lines of bold outlined text.
#include <string_view>

#include "core/Math.h"
#include "core/Widgets.h"

namespace vq {
class Button;
class SceneObject;
class World;
}  // namespace vq

// The colours the panels share.
namespace palette {
inline constexpr vq::Colour kWhite{1.0f};
inline constexpr vq::Colour kGold{1.0f, 0.8f, 0.15f, 1.0f};
inline constexpr vq::Colour kKey{0.35f, 0.75f, 1.0f, 1.0f};
inline constexpr vq::Colour kGreen{0.15f, 0.75f, 0.3f, 1.0f};
// The tabs' and the secondary buttons' blue.
inline constexpr vq::Colour kBlue{0.2f, 0.55f, 0.95f, 1.0f};
// The closing buttons' red and the going-home grey.
inline constexpr vq::Colour kRed{0.85f, 0.25f, 0.25f, 1.0f};
inline constexpr vq::Colour kGrey{0.45f, 0.45f, 0.5f, 1.0f};
// Captions over the numbers they name.
inline constexpr vq::Colour kFaded{1.0f, 1.0f, 1.0f, 0.75f};
// The night blue of the pills and bars laid over the scene, as opaque as alpha.
constexpr vq::Colour shade(float alpha) {
  return {0.04f, 0.05f, 0.12f, alpha};
}
// The near black that dims the screen behind a panel, as opaque as alpha.
constexpr vq::Colour dim(float alpha) {
  return {0.0f, 0.0f, 0.05f, alpha};
}
}  // namespace palette

// The smallest words, readable on the smallest phone.
inline constexpr float kSmallFont = 58.0f;

// How a button looks: its colour, its corners, its white words and an optional white rim.
struct ButtonLook {
  vq::Colour colour;
  float roundness = 0.5f;  // corner radius over the height; 0.5 rounds the ends fully
  float fontSize = 0.0f;   // 0: half the height
  float rim = 0.0f;        // thickness of the white rim; 0: none
  std::string_view labelName = "label";

  // Less rounded, its words on "text": the pause's, the settings' and the daily rewards'.
  static constexpr ButtonLook plain(vq::Colour c) { return {.colour = c, .roundness = 0.3f, .labelName = "text"}; }
  // Fully rounded with a white rim: the game over's and the box's.
  static constexpr ButtonLook rimmed(vq::Colour c) { return {.colour = c, .rim = 8.0f}; }
};

// A child of parent with a rectangle of size at anchor, moved by offset.
vq::SceneObject& widget(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 anchor,
                        vq::Vec2 size, vq::Vec2 offset = vq::Vec2(0.0f));
// A child of parent whose rectangle fills the parent's.
vq::SceneObject& fullScreen(vq::World& world, std::string_view name, vq::SceneObject& parent);
// A child of parent that fills it with colour and keeps presses from the widgets behind it.
vq::SceneObject& cover(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Colour colour);
// A card of size in the middle of parent, rounded, with its title along its top.
vq::SceneObject& titledCard(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 size,
                            vq::Colour colour, std::string_view title, float titleSize);
// A filled rectangle with rounded corners on o; presses go through it unless it takes them.
vq::Image& shape(vq::SceneObject& o, vq::Colour colour, float cornerRadius, bool takesPointer = false);
// One line of bold outlined text on o, its words set by the caller.
vq::Label& text(vq::SceneObject& o, float fontSize, vq::Colour colour = vq::Colour(1.0f),
                vq::Label::Align horizontal = vq::Label::Align::Centre);
// One line of bold outlined white words, centred on a new child that fills parent.
vq::Label& caption(vq::World& world, vq::SceneObject& parent, std::string_view name, std::string_view words,
                   float fontSize);
// A rounded button of size at anchor, moved by offset, that takes the pointer and shows
// words; the caller adds its listeners.
vq::Button& button(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 anchor, vq::Vec2 size,
                   vq::Vec2 offset, std::string_view words, const ButtonLook& look);
// A balance: a pill of size at anchor, moved by offset, in back, with a round icon in
// colour at its left showing glyph, and the number, in colour, at its right, which the
// caller sets.
vq::Label& balance(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 anchor, vq::Vec2 size,
                   vq::Vec2 offset, vq::Colour back, vq::Colour colour, std::string_view glyph);
