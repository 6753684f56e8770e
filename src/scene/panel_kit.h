#pragma once
// Building blocks of the menus' and the in-run display's panels: placed rectangles,
// rounded shapes and single lines of bold outlined text.
#include <string_view>

#include "core/Math.h"
#include "core/Widgets.h"

namespace vq {
class SceneObject;
class World;
}  // namespace vq

// A child of parent with a rectangle of size at anchor, moved by offset.
vq::SceneObject& widget(vq::World& world, std::string_view name, vq::SceneObject& parent, vq::Vec2 anchor,
                        vq::Vec2 size, vq::Vec2 offset = vq::Vec2(0.0f));
// A child of parent whose rectangle fills the parent's.
vq::SceneObject& fullScreen(vq::World& world, std::string_view name, vq::SceneObject& parent);
// A filled rectangle with rounded corners on o; presses go through it unless it takes them.
vq::Image& shape(vq::SceneObject& o, vq::Colour colour, float cornerRadius, bool takesPointer = false);
// One line of bold outlined text on o, its words set by the caller.
vq::Label& text(vq::SceneObject& o, float fontSize, vq::Colour colour = vq::Colour(1.0f),
                vq::Label::Align horizontal = vq::Label::Align::Centre);
// One line of bold outlined white words, centred on a new child that fills parent.
vq::Label& caption(vq::World& world, vq::SceneObject& parent, std::string_view name, std::string_view words,
                   float fontSize);
