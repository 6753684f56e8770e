/*
 * Builds panels out of scene objects that carry a rectangle and, where needed, an image or a
 * label. widget and fullScreen create the placed child; shape and text then add the visible
 * component to it. The larger pieces, from cover to balance, are put together from these four. The
 * functions keep no state: each returns the object or component that its caller goes on to fill in
 * or bind.
 */
#include "scene/panel_kit.h"

#include "core/Button.h"
#include "core/UiRect.h"
#include "core/World.h"

vq::SceneObject& widget(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 anchor,
                        vq::Vec2 size, vq::Vec2 offset) {
  vq::SceneObject& o = world.create(name, &parent);
  o.add<vq::UiRect>().anchorAt(anchor, size);
  o.setLocalPosition(vq::Vec3(offset, 0.0f));
  return o;
}

// Takes no size or offset, since the rectangle stretches with its parent, which may be a small
// widget as well as a canvas.
vq::SceneObject& fullScreen(vq::World& world, std::string_view name, vq::SceneObject& parent) {
  vq::SceneObject& o = world.create(name, &parent);
  o.add<vq::UiRect>().stretch();
  return o;
}

// The image takes the pointer even where colour is nearly transparent, and this is what holds
// presses back.
vq::SceneObject& cover(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Colour colour) {
  vq::SceneObject& o = fullScreen(world, name, parent);
  shape(o, colour, 0.0f, true);
  return o;
}

// The card's own image lets presses through, so a panel that must block them needs a cover behind
// the card.
vq::SceneObject& titledCard(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 size,
                            vq::Colour colour, std::string_view title, float titleSize) {
  vq::SceneObject& o = widget(world, name, parent, vq::Vec2(0.5f), size);
  shape(o, colour, 48.0f);
  vq::SceneObject& heading =
      widget(world, "title", o, vq::Vec2(0.5f, 1.0f), vq::Vec2(size.x, 150.0f), vq::Vec2(0.0f, -100.0f));
  caption(world, heading, "text", title, titleSize);
  return o;
}

// Adds a new image at each call, so a second shape, such as a rim, goes on a child of its own. A
// radius of half the height gives round ends.
vq::Image& shape(vq::SceneObject& o, vq::Colour colour, float cornerRadius, bool takesPointer) {
  auto& image = o.add<vq::Image>();
  image.colour = colour;
  image.cornerRadius = cornerRadius;
  image.raycastTarget = takesPointer;
  return image;
}

// With wrap off, a long text stays on one line and can run past its rectangle, so the font size
// has to suit the words.
vq::Label& text(vq::SceneObject& o, float fontSize, vq::Colour colour, vq::Label::Align horizontal) {
  auto& label = o.add<vq::Label>();
  label.fontSize = fontSize;
  label.colour = colour;
  label.bold = true;
  label.outline = true;
  label.horizontal = horizontal;
  label.wrap = false;
  return label;
}

vq::Label& caption(vq::World& world, vq::SceneObject& parent, std::string_view name, std::string_view words,
                   float fontSize) {
  vq::Label& label = text(fullScreen(world, name, parent), fontSize);
  label.text = words;
  return label;
}

vq::Button& button(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 anchor, vq::Vec2 size,
                   vq::Vec2 offset, std::string_view words, const ButtonLook& look) {
  vq::SceneObject& o = widget(world, name, parent, anchor, size, offset);
  // The radius follows the height: 100 high gives 50 at the default roundness and 30 with the
  // plain look.
  const float radius = size.y * look.roundness;
  shape(o, look.colour, radius, true);
  auto& pressed = o.add<vq::Button>();
  // The rim is a separate ring of the same size and radius. Like the label it takes no pointer, so
  // presses reach the button's own image.
  if (look.rim > 0.0f)
    shape(widget(world, "rim", o, vq::Vec2(0.5f), size), palette::kWhite, radius).ringThickness = look.rim;
  vq::SceneObject& label = widget(world, look.labelName, o, vq::Vec2(0.5f), size);
  text(label, look.fontSize > 0.0f ? look.fontSize : size.y * 0.5f, palette::kWhite).text = words;
  return pressed;
}

// Only the number's label is returned, still without words; the glyph is set here for good.
vq::Label& balance(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 anchor, vq::Vec2 size,
                   vq::Vec2 offset, vq::Colour back, vq::Colour colour, std::string_view glyph) {
  constexpr float kIcon = 76.0f;
  vq::SceneObject& pill = widget(world, name, parent, anchor, size, offset);
  shape(pill, back, size.y * 0.5f);
  // In a pill 96 high, the offset of 10 equals the space above and below the icon: (96 - 76) / 2.
  vq::SceneObject& icon = widget(world, "icon", pill, vq::Vec2(0.0f, 0.5f), vq::Vec2(kIcon), vq::Vec2(10.0f, 0.0f));
  shape(icon, colour, kIcon * 0.5f);
  text(widget(world, "glyph", icon, vq::Vec2(0.5f), vq::Vec2(kIcon)), kSmallFont, palette::kWhite).text = glyph;
  vq::SceneObject& number =
      widget(world, "count", pill, vq::Vec2(1.0f, 0.5f), vq::Vec2(size.x - 100.0f, size.y), vq::Vec2(-24.0f, 0.0f));
  // Aligned to the end, so that a growing number extends towards the icon while its last digit
  // stays in place.
  return text(number, 60.0f, colour, vq::Label::Align::End);
}
