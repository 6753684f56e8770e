#include "scene/showroom.h"

#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string_view>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/ScrollView.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/Canvatbuyshop.h"
#include "progress/Showandhide.h"
#include "progress/rotaychilditem.h"
#include "scene/looks/Looks.h"
#include "scene/looks/PowerModels.h"
#include "scene/panel_kit.h"
#include "ui/UImanager.h"

namespace {
using vq::Colour;
using vq::Vec2;
using vq::Vec3;

using namespace palette;

constexpr int kShowroomOrder = 20;  // over the main menu, under the carousel
constexpr Colour kShade = shade(0.75f);
constexpr Colour kBand{0.07f, 0.08f, 0.18f, 1.0f};
constexpr Colour kCardColour{0.1f, 0.12f, 0.26f, 1.0f};
constexpr Colour kClear{0.0f, 0.0f, 0.0f, 0.0f};

// The list: its view across the screen, and the cards in it.
constexpr Vec2 kView{1080.0f, 480.0f};
constexpr float kListBottom = 290.0f;
constexpr Vec2 kCard{300.0f, 290.0f};
constexpr float kCardPitch = 420.0f;

// The stands, in the camera's orthographic view: a character's feet and a board's middle,
// below and above the middle of the screen; the boards are shown larger, standing up.
constexpr float kFeet = -0.03f;
constexpr float kBoardMiddle = 0.925f;
constexpr float kBoardScale = 1.3f;
constexpr float kStandGlow = 0.35f;

struct Item {
  std::string_view name;
  Colour colour;  // the card's badge
  Colour accent;  // the card's emblem over it
};
constexpr Item kCharacters[] = {
    {"nvchinh", {0.3f, 0.6f, 0.95f, 1.0f}, {0.88f, 0.16f, 0.14f, 1.0f}},
    {"nvgirl", {0.95f, 0.45f, 0.6f, 1.0f}, {1.0f, 0.85f, 0.25f, 1.0f}},
    {"nvgau", {0.6f, 0.42f, 0.25f, 1.0f}, {0.88f, 0.72f, 0.52f, 1.0f}},
    {"santa", {0.85f, 0.15f, 0.15f, 1.0f}, {0.95f, 0.95f, 0.93f, 1.0f}},
};
constexpr Item kBoards[] = {
    {"vanchinh", {0.1f, 0.75f, 0.9f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}},
    {"vantron", {0.9f, 0.3f, 0.7f, 1.0f}, {0.95f, 0.95f, 0.93f, 1.0f}},
    {"vancamap", {0.45f, 0.52f, 0.6f, 1.0f}, {0.95f, 0.95f, 0.93f, 1.0f}},
};

// One card: its name under a badge in the item's colours, the badge being the child
// "item" that spins while the card is highlighted. A tap brings the card to the marker.
void card(vq::World& world, vq::SceneObject& row, const Item& look, int index, Canvatbuyshop& shop, bool character) {
  const float x = kView.x / 2 + kCardPitch * static_cast<float>(index);
  vq::SceneObject& o = widget(world, look.name, row, Vec2(0.0f, 0.5f), kCard, Vec2(x, 0.0f));
  o.get<vq::UiRect>()->pivot = Vec2(0.5f);
  shape(o, kCardColour, 28.0f, true);

  vq::SceneObject& badge = widget(world, "item", o, Vec2(0.5f, 0.62f), Vec2(140.0f));
  shape(badge, look.colour, 18.0f);
  vq::SceneObject& turned = widget(world, "point", badge, Vec2(0.5f), Vec2(140.0f));
  turned.setLocalEulerAngles({0.0f, 0.0f, 45.0f});
  shape(turned, look.colour, 18.0f);
  vq::SceneObject& emblem = widget(world, "emblem", badge, Vec2(0.5f), Vec2(76.0f));
  shape(emblem, look.accent, character ? 35.0f : 12.0f);

  vq::SceneObject& name = widget(world, "name", o, Vec2(0.5f, 0.15f), Vec2(kCard.x, 70.0f));
  text(name, kSmallFont).text = look.name;
  o.add<rotaychilditem>().child = &badge;

  vq::Button& tap = o.add<vq::Button>();
  tap.addListener([shop = vq::Ref<Canvatbuyshop>(&shop), card = vq::ObjectRef(&o), character] {
    Canvatbuyshop* s = shop.get();
    vq::SceneObject* c = card.get();
    if (!s || !c) return;
    s->headFor(*c);
    if (character) s->GetCharacTerOnClic(*c);
  });
}

// A list's row: a spacer "m" at each end, so that the end cards reach the marker.
vq::SceneObject& list(vq::World& world, std::string_view name, vq::SceneObject& view, std::span<const Item> items,
                      Canvatbuyshop& shop, bool character) {
  vq::SceneObject& row = world.create(name, &view);
  auto& rect = row.add<vq::UiRect>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.5f};
  const float span = kCardPitch * static_cast<float>(items.size() - 1);
  rect.size = {kView.x + span, kView.y};
  const Vec2 spacer{(kView.x - kCardPitch) / 2, kView.y};
  widget(world, "m", row, Vec2(0.0f, 0.5f), spacer);
  for (size_t i = 0; i < items.size(); ++i) card(world, row, items[i], static_cast<int>(i), shop, character);
  widget(world, "m", row, Vec2(1.0f, 0.5f), spacer);
  return row;
}

void buildStands(vq::World& world, Canvatbuyshop& shop, Showandhide& way) {
  vq::SceneObject& stands = world.create("showroomstands");
  vq::SceneObject& characters = world.create("characterselecshow", &stands);
  for (const Item& i : kCharacters) {
    vq::SceneObject& model = world.create(i.name, &characters);
    model.setLocalPosition({0.0f, kFeet, 0.0f});
    addCharacterLook(model, i.name);
    model.setActive(false);
  }
  vq::SceneObject& boards = world.create("charactershowvan", &stands);
  for (const Item& i : kBoards) {
    vq::SceneObject& model = world.create(i.name, &boards);
    model.setLocalPosition({0.0f, kBoardMiddle, 0.0f});
    model.setLocalScale(Vec3(kBoardScale));
    addEquipmentLook(model);
    // Upright, its top (the side the feet stand on) to the camera.
    if (vq::SceneObject* deck = model.findChild("deck"))
      deck->setLocalRotation(glm::angleAxis(glm::radians(180.0f), vq::kUp));
    model.setActive(false);
  }
  // The stands face the camera, which looks towards the sun from the menu's view: they
  // give off some light of their own so that their fronts are not in shadow.
  powerlook::glowAll(stands, kStandGlow);
  boards.setActive(false);
  stands.setActive(false);
  shop.playeritemCharacter = &characters;
  shop.playeritem = &boards;
  shop.characterselecshow = &characters;
  shop.charactershowvan = &boards;
  way.stand = &stands;
}

void topBar(vq::World& world, vq::SceneObject& panel, Canvatbuyshop& shop, Showandhide& way) {
  vq::SceneObject& bar = widget(world, "top", panel, Vec2(0.5f, 1.0f), Vec2(1080.0f, 170.0f));
  shape(bar, kShade, 0.0f, true);
  button(world, "btnbacktomain", bar, Vec2(0.0f, 0.5f), Vec2(220.0f, 110.0f), Vec2(30.0f, 0.0f), "BACK",
         {.colour = kBlue, .fontSize = 60.0f})
      .addListener(way, "gotothemain");
  // The balances at the right.
  constexpr Vec2 kBalance{300.0f, 96.0f};
  shop.keytxt = &balance(world, "keytxt", bar, Vec2(1.0f, 0.5f), kBalance, Vec2(-30.0f, 0.0f), kShade, kKey, "K");
  shop.cointxt = &balance(world, "cointxt", bar, Vec2(1.0f, 0.5f), kBalance, Vec2(-350.0f, 0.0f), kShade, kGold, "C");
}

void tabs(vq::World& world, vq::SceneObject& panel, Canvatbuyshop& shop) {
  constexpr ButtonLook kTabLook{.colour = kBlue, .roundness = 0.3f, .fontSize = 60.0f, .rim = 6.0f};
  constexpr float kY = kListBottom + kView.y + 20.0f;
  button(world, "BTNbuyCharacter", panel, Vec2(0.5f, 0.0f), Vec2(440.0f, 110.0f), Vec2(-235.0f, kY), "CHARACTERS",
         kTabLook)
      .addListener(shop, "BTNbuyCharacter");
  button(world, "BTNbuyvan", panel, Vec2(0.5f, 0.0f), Vec2(440.0f, 110.0f), Vec2(235.0f, kY), "BOARDS", kTabLook)
      .addListener(shop, "BTNbuyvan");
}

void buyButton(vq::World& world, vq::SceneObject& panel, Canvatbuyshop& shop) {
  constexpr Vec2 kSize{600.0f, 160.0f};
  vq::Button& buy = button(world, "btnbuy", panel, Vec2(0.5f, 0.0f), kSize, Vec2(0.0f, 80.0f), "",
                           {.colour = kGreen, .fontSize = 96.0f, .rim = 8.0f, .labelName = "cost"});
  buy.addListener(shop, "ClicBuyvan");
  shop.cost = buy.object().findChild("cost")->get<vq::Label>();
  // A video's mark: a white disc with a play sign, at the button's left end.
  vq::SceneObject& ads = widget(world, "imgshowads", buy.object(), Vec2(0.0f, 0.5f), Vec2(100.0f), Vec2(30.0f, 0.0f));
  shape(ads, kWhite, 50.0f);
  vq::SceneObject& play = widget(world, "play", ads, Vec2(0.5f), Vec2(100.0f));
  text(play, 64.0f, kGreen).text = ">";
  ads.setActive(false);
  shop.imgshowads = &ads;
}
}  // namespace

void buildShowroom(vq::World& world) {
  vq::SceneObject& canvas = world.create("showroomcanvas");
  canvas.add<vq::Canvas>().sortOrder = kShowroomOrder;
  // Clear over the stands, yet it takes the presses that miss its widgets.
  vq::SceneObject& panel = cover(world, "MEnubuy", canvas, kClear);
  Canvatbuyshop& shop = panel.add<Canvatbuyshop>();

  // On the camera rig, whose camera it switches.
  vq::SceneObject* rig = world.find("Perencamera");
  Showandhide& way = (rig ? *rig : canvas).add<Showandhide>();
  way.MEnubuy = &panel;
  if (const UImanager* menus = world.instance<UImanager>()) way.thismenu = menus->panelmain;
  way.map = world.find("tracklook");
  buildStands(world, shop, way);

  topBar(world, panel, shop, way);
  // The lower part, from the list down, hides the track near the camera.
  vq::SceneObject& back =
      widget(world, "listback", panel, Vec2(0.5f, 0.0f), Vec2(kView.x, kListBottom + kView.y), Vec2(0.0f));
  shape(back, kBand, 0.0f);
  vq::SceneObject& view = widget(world, "panebuyall", panel, Vec2(0.5f, 0.0f), kView, Vec2(0.0f, kListBottom));
  auto& scroll = view.add<vq::ScrollView>();
  vq::SceneObject& characters = list(world, "panebuycharacter", view, kCharacters, shop, true);
  vq::SceneObject& boards = list(world, "panebuyvan", view, kBoards, shop, false);
  boards.setActive(false);
  scroll.content = &characters;
  // The marker round the highlighted card, drawn over the cards; it takes no presses.
  vq::SceneObject& marker =
      widget(world, "Objectcheck", view, Vec2(0.5f), kCard * Canvatbuyshop::kHighlightScale + Vec2(24.0f));
  shape(marker, kGold, 36.0f).ringThickness = 8.0f;

  shop.panebuyall = &scroll;
  shop.panebuycharacter = &characters;
  shop.panebuyvan = &boards;
  shop.tranformlistcharacter = &characters;
  shop.tranformlist = &boards;
  shop.Objectcheck = &marker;
  shop.highlightReach = kCardPitch / 2;
  tabs(world, panel, shop);
  buyButton(world, panel, shop);
  panel.setActive(false);
}
