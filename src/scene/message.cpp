#include "scene/message.h"

#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/online.h"
#include "scene/panel_kit.h"

namespace {
constexpr int kMessageOrder = 60;  // over the menus, the shop and the game over
}  // namespace

void buildMessage(vq::World& world) {
  vq::SceneObject& root = world.create("GetmyJson");
  GetmyJson& online = root.add<GetmyJson>();
  root.add<vq::Canvas>().sortOrder = kMessageOrder;
  // A line in the lower part of the screen, clear of the buttons that ask for videos;
  // presses go through to the panel below.
  constexpr vq::Vec2 kSize{940.0f, 170.0f};
  vq::SceneObject& panel = widget(world, "panelmessage", root, vq::Vec2(0.5f, 0.22f), kSize);
  shape(panel, vq::Colour(0.1f, 0.12f, 0.25f, 1.0f), kSize.y * 0.5f);
  shape(widget(world, "rim", panel, vq::Vec2(0.5f), kSize), palette::kWhite, kSize.y * 0.5f).ringThickness = 6.0f;
  online.Information = &caption(world, panel, "Information", "", 72.0f);
  online.messagePanel = &panel;
  panel.setActive(false);
}
