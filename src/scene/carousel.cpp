#include "scene/carousel.h"

#include <array>
#include <string_view>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/ScrollView.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "scene/panel_kit.h"
#include "ui/swipe_menu.h"

namespace {
using vq::Colour;
using vq::Vec2;

constexpr int kCarouselOrder = 30;  // over the main menu
constexpr ButtonLook kButton = ButtonLook::plain(palette::kBlue);
constexpr Vec2 kView{1000.0f, 900.0f};
constexpr Vec2 kCard{560.0f, 820.0f};
constexpr float kCardPitch = 620.0f;

struct CharacterLook {
  std::string_view name;
  Colour colour;
};
constexpr std::array<CharacterLook, 4> kCharacters{{
    {"nvgirl", {0.95f, 0.45f, 0.6f, 1.0f}},
    {"nvchinh", {0.3f, 0.6f, 0.95f, 1.0f}},
    {"nvgau", {0.6f, 0.42f, 0.25f, 1.0f}},
    {"santa", {0.85f, 0.15f, 0.15f, 1.0f}},
}};

// One card: the character's colour, a round face and its name.
void card(vq::World& world, vq::SceneObject& row, const CharacterLook& look, int index) {
  vq::SceneObject& o =
      widget(world, look.name, row, {0.0f, 0.5f}, kCard, {kView.x / 2 + kCardPitch * static_cast<float>(index), 0.0f});
  // Placed and scaled about its centre.
  o.get<vq::UiRect>()->pivot = Vec2(0.5f);
  // The cards take the finger so that a drag on them scrolls the row.
  shape(o, look.colour, 48.0f, true);
  vq::SceneObject& face = widget(world, "face", o, {0.5f, 0.62f}, Vec2(300.0f));
  shape(face, Colour(1.0f, 0.9f, 0.8f, 1.0f), 150.0f, false);
  vq::SceneObject& name = widget(world, "name", o, {0.5f, 0.15f}, {kCard.x, 100.0f});
  text(name, 72.0f).text = look.name;
}
}  // namespace

void buildCarousel(vq::World& world) {
  vq::SceneObject& canvas = world.create(swipe_menu::kCanvas);
  canvas.add<vq::Canvas>().sortOrder = kCarouselOrder;
  vq::SceneObject& panel = cover(world, swipe_menu::kPanel, canvas, palette::shade(0.85f));

  vq::SceneObject& title = widget(world, "title", panel, {0.5f, 0.5f}, {1000.0f, 140.0f}, {0.0f, 620.0f});
  text(title, 110.0f).text = "Characters";

  vq::SceneObject& view = widget(world, "viewcharacter", panel, {0.5f, 0.5f}, kView, {0.0f, 40.0f});
  auto& scroll = view.add<vq::ScrollView>();
  vq::SceneObject& row = world.create("cards", &view);
  auto& rowRect = row.add<vq::UiRect>();
  rowRect.anchorMin = rowRect.anchorMax = rowRect.pivot = {0.0f, 0.5f};
  // Card i is centred in the view when the row is scrolled i / (n − 1) of the way.
  rowRect.size = {kView.x + kCardPitch * static_cast<float>(kCharacters.size() - 1), kView.y};
  for (size_t i = 0; i < kCharacters.size(); ++i) card(world, row, kCharacters[i], static_cast<int>(i));
  scroll.content = &row;

  vq::SceneObject& bar = widget(world, "scrollbarcharacter", panel, {0.5f, 0.5f}, {560.0f, 36.0f}, {0.0f, -500.0f});
  scroll.scrollbar = &bar.add<vq::Scrollbar>();
  auto& carousel = row.add<swipe_menu>();
  carousel.scrollbar = &bar;

  // The arrows sit either side of the scrollbar, off the cards.
  button(world, "btnprev", panel, {0.5f, 0.5f}, Vec2(140.0f), {-400.0f, -500.0f}, "<", kButton)
      .addListener(carousel, "prev");
  button(world, "btnnext", panel, {0.5f, 0.5f}, Vec2(140.0f), {400.0f, -500.0f}, ">", kButton)
      .addListener(carousel, "next");
  button(world, "btnclosecharacter", panel, {0.5f, 0.0f}, {420.0f, 140.0f}, {0.0f, 200.0f}, "Close", kButton)
      .addListener([&world] { showCharacterCarousel(world, false); });
  panel.setActive(false);
}
