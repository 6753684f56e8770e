#include "scene/panel_kit.h"

#include "core/UiRect.h"
#include "core/World.h"

vq::SceneObject& widget(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 anchor,
                        vq::Vec2 size, vq::Vec2 offset) {
  vq::SceneObject& o = world.create(name, &parent);
  o.add<vq::UiRect>().anchorAt(anchor, size);
  o.setLocalPosition(vq::Vec3(offset, 0.0f));
  return o;
}

vq::SceneObject& fullScreen(vq::World& world, std::string_view name, vq::SceneObject& parent) {
  vq::SceneObject& o = world.create(name, &parent);
  o.add<vq::UiRect>().stretch();
  return o;
}

vq::Image& shape(vq::SceneObject& o, vq::Colour colour, float cornerRadius, bool takesPointer) {
  auto& image = o.add<vq::Image>();
  image.colour = colour;
  image.cornerRadius = cornerRadius;
  image.raycastTarget = takesPointer;
  return image;
}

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
