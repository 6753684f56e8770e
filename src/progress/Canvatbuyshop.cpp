/*
 * Runs a shop screen in which the position of a scrolling list decides what is on offer. Each
 * frame moves the list towards a tapped card if there is one, and when the content has moved,
 * highlight finds the card at the marker, shows its model and writes the button's label. That
 * label is also state: ClicBuyvan reads its text to choose between selecting, playing a video and
 * buying. ShowroomState says which of the two lists is live, and ownership, selection and coins
 * are read from and written to managerdata.
 */
#include "progress/Canvatbuyshop.h"

#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/Canvas.h"
#include "core/ScrollView.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/online.h"
#include "progress/Purchase.h"
#include "progress/managerdata.h"
#include "progress/rotaychilditem.h"

namespace {

// What the showroom sells: the label of an item not owned yet, and its owned flag.
struct ShowroomItem {
  // Matched against the names of cards and models, so it must equal the scene object's name
  // exactly.
  std::string_view name;
  std::string_view unowned;  // a price in coins, or "FREE" for a video
  // The item counts as owned when this returns 1; any other value leaves the unowned label
  // showing.
  int (managerdata::*owned)() const;
  void (managerdata::*own)(int);
};
constexpr ShowroomItem kCharacters[] = {
    {"nvchinh", "95000", &managerdata::GetCharacternvchinh, &managerdata::SetCharacternvchinh},
    {"nvgirl", "75000", &managerdata::GetCharacternvgirl, &managerdata::SetCharacternvgirl},
    {"nvgau", "FREE", &managerdata::GetCharacternvGau, &managerdata::SetCharacternvGau},
    {"santa", "1", &managerdata::GetCharactersaNta, &managerdata::SetCharactersaNta},
};
constexpr ShowroomItem kBoards[] = {
    {"vancamap", "99000", &managerdata::Getvancamap, &managerdata::Savevancamap},
    {"vanchinh", "55000", &managerdata::Getvanchinh, &managerdata::Savevanchinh},
    {"vantron", "47000", &managerdata::Getvantron, &managerdata::Savevantron},
};

// Returns null for a name that is not on sale; callers then stop without touching the label.
const ShowroomItem* find(std::span<const ShowroomItem> items, std::string_view name) {
  for (const ShowroomItem& i : items)
    if (i.name == name) return &i;
  return nullptr;
}

void setShown(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}

void setText(const vq::Ref<vq::Label>& label, std::string_view text) {
  if (vq::Label* l = label.get()) l->text = text;
}

// Writes a number without making a string of it.
void setNumber(const vq::Ref<vq::Label>& label, int value) {
  // Room for the longest 32-bit value, "-2147483648", at 11 characters. to_chars writes no
  // terminator, so the length comes from its end pointer.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  setText(label, std::string_view(digits, static_cast<size_t>(end - digits)));
}

// The centre of a widget, in screen pixels.
vq::Vec2 centreOf(const vq::SceneObject& o, vq::Screen screen) {
  const vq::UiPlacement p = vq::placementOf(o, screen);
  return p.toScreenPoint((p.min + p.max) * 0.5f);
}

// The cards of a list, in child order, without the spacers.
void collectCards(const vq::ObjectRef& parent, std::vector<vq::ObjectRef>& cards) {
  // Emptied first, so that collecting again does not list a card twice.
  cards.clear();
  if (vq::SceneObject* list = parent.get())
    for (vq::SceneObject* card : list->children())
      if (card->name() != "m") cards.emplace_back(card);
}

void collectModels(const vq::ObjectRef& parent, std::vector<vq::ObjectRef>& models) {
  models.clear();
  if (vq::SceneObject* stand = parent.get())
    for (vq::SceneObject* model : stand->children()) models.emplace_back(model);
}
}  // namespace

void Canvatbuyshop::onStart() {
  world().context<ShowroomState>().openshopcharacter = true;
  // The cards and models must be collected before CheckiteminTheList below, which walks these
  // vectors.
  collectCards(tranformlist, img);
  collectCards(tranformlistcharacter, imgcharacter);
  collectModels(playeritem, item);
  collectModels(playeritemCharacter, itemcharacter);
  showcointext();
  // Remembered here so that the first frame does not take the starting offset for a movement.
  lastContentAt_ = contentAt();
  CheckiteminTheList();
}

void Canvatbuyshop::onEnable() {
  // Labels are written from the store each time the showroom opens.
  showcointext();
  CheckiteminTheList();
}

void Canvatbuyshop::onFrame() {
  // Gliding comes before the offset is read, so that its step is noticed and highlighted in the
  // same frame.
  if (vq::SceneObject* card = gliding_.get()) glideTowards(*card);
  const vq::Vec3 at = contentAt();
  if (at != lastContentAt_) {
    lastContentAt_ = at;
    // The stand and the label change only with the highlighted card, so that a moving
    // list reads the store once a card.
    const bool characters = world().context<ShowroomState>().openshopcharacter;
    highlight(characters ? imgcharacter : img, characters, false);
  }
  turnStand();
}

void Canvatbuyshop::glideTowards(vq::SceneObject& card) {
  vq::ScrollView* list = panebuyall.get();
  const vq::SceneObject* content = list ? list->content.get() : nullptr;
  const vq::SceneObject* marker = Objectcheck.get();
  // A finger on the list takes over.
  if (!content || !marker || list->isDragging()) {
    gliding_ = {};
    return;
  }
  const vq::Screen screen = world().input().screen;
  const float away = centreOf(card, screen).x - centreOf(*marker, screen).x;
  const vq::ClipRect view = vq::boundsOf(vq::placementOf(list->object(), screen));
  const vq::ClipRect inside = vq::boundsOf(vq::placementOf(*content, screen));
  // The width that can be scrolled. Dividing by it turns pixels into a share of the scroll range,
  // and a list that fits its view has nothing to divide by.
  const float hidden = (inside.max.x - inside.min.x) - (view.max.x - view.min.x);
  // The last pixel in one step.
  const bool there = std::abs(away) < 1.0f;
  const vq::Vec2 before = list->normalizedPosition();
  vq::Vec2 at = before;
  if (hidden > 0.0f) at.x += (there ? away : away * kGlide) / hidden;
  list->setNormalizedPosition(at);
  // Done once there, or at an end of the list that the card cannot pass.
  if (there || list->normalizedPosition() == before) gliding_ = {};
}

// Without a list or content the offset is zero each time, which reads as a list that never moves.
vq::Vec3 Canvatbuyshop::contentAt() const {
  const vq::ScrollView* list = panebuyall.get();
  const vq::SceneObject* content = list ? list->content.get() : nullptr;
  return content ? content->localPosition() : vq::Vec3(0.0f);
}

void Canvatbuyshop::turnStand() {
  const bool characters = world().context<ShowroomState>().openshopcharacter;
  // Scaled by the frame's time, so the speed does not depend on the frame rate: a frame of 0.02 s
  // turns the model by 0.9 degrees.
  const float degrees = kStandTurn * world().time().dt();
  for (const vq::ObjectRef& ref : characters ? itemcharacter : item)
    if (vq::SceneObject* model = ref.get(); model && model->activeSelf())
      model->setLocalRotation(model->localRotation() * glm::angleAxis(glm::radians(degrees), vq::kUp));
}

void Canvatbuyshop::BTNbuyCharacter() {
  world().context<ShowroomState>().openshopcharacter = true;
  // The content is switched before contentAt is called below, so that the remembered offset
  // belongs to the new list.
  if (vq::ScrollView* list = panebuyall.get()) list->content = panebuycharacter;
  setShown(panebuycharacter, true);
  setShown(characterselecshow, true);
  setShown(charactershowvan, false);
  setShown(panebuyvan, false);
  // The gliding card is on the list being hidden, so the glide must not go on with the new
  // content.
  gliding_ = {};
  lastContentAt_ = contentAt();
  CheckiteminTheList();
}

void Canvatbuyshop::BTNbuyvan() {
  world().context<ShowroomState>().openshopcharacter = false;
  if (vq::ScrollView* list = panebuyall.get()) list->content = panebuyvan;
  setShown(panebuycharacter, false);
  setShown(panebuyvan, true);
  setShown(characterselecshow, false);
  setShown(charactershowvan, true);
  gliding_ = {};
  lastContentAt_ = contentAt();
  // Forces the stand and label to be written for the board list, even though no scrolling has
  // happened.
  CheckiteminTheList();
}

void Canvatbuyshop::CheckiteminTheList() {
  if (world().context<ShowroomState>().openshopcharacter) {
    inthelisCharactre();
  } else {
    inthelisvan();
  }
}

void Canvatbuyshop::inthelisCharactre() {
  highlight(imgcharacter, true, true);
}

void Canvatbuyshop::inthelisvan() {
  highlight(img, false, true);
}

// Distances are measured in screen pixels and divided by the canvas scale, so the reach holds at
// any resolution. At scale 2, a card 300 pixels away counts as 150 and is within the default 160,
// while one 330 pixels away counts as 165 and is not.
void Canvatbuyshop::highlight(std::span<const vq::ObjectRef> cards, bool characters, bool always) {
  const vq::SceneObject* marker = Objectcheck.get();
  if (!marker) return;
  const vq::Screen screen = world().input().screen;
  const vq::Canvas* canvas = vq::canvasOf(*marker);
  const float scale = canvas ? canvas->scale(screen) : 1.0f;
  const vq::Vec2 centre = centreOf(*marker, screen);
  for (const vq::ObjectRef& ref : cards) {
    vq::SceneObject* card = ref.get();
    if (!card) continue;
    const bool at = glm::length(centreOf(*card, screen) - centre) / scale < highlightReach;
    // The flag and the scale are written for every live card, not just the new one, so that the
    // card leaving the marker shrinks back.
    if (rotaychilditem* turn = card->get<rotaychilditem>()) turn->istrue = at;
    card->setLocalScale(vq::Vec3(at ? kHighlightScale : 1.0f));
    // Skips the store when the same card is still at the marker; `always` overrides this after a
    // list switch or when the labels may be stale.
    if (!at || (!always && bettent.get() == card)) continue;
    bettent = card;
    if (characters) {
      ShowCharacter(card->name());
      showCostCharacter(card->name());
    } else {
      Showiteminplayer(card->name());
      GetCost(card->name());
    }
  }
}

// Activates the model of that name and hides the rest; a name that matches none leaves the stand
// empty.
void Canvatbuyshop::showOnly(std::span<const vq::ObjectRef> models, std::string_view name) {
  for (const vq::ObjectRef& ref : models) {
    vq::SceneObject* model = ref.get();
    if (!model) continue;
    const bool shown = model->name() == name;
    // A model coming onto the stand starts its turn facing the camera.
    if (shown && !model->activeSelf()) model->setLocalRotation(vq::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    model->setActive(shown);
  }
}

void Canvatbuyshop::ShowCharacter(std::string_view nameitem) {
  showOnly(itemcharacter, nameitem);
}

void Canvatbuyshop::Showiteminplayer(std::string_view nameitem) {
  showOnly(item, nameitem);
}

void Canvatbuyshop::showCostCharacter(std::string_view namecharacter) {
  // Hidden first, so that the branch for "FREE" is the only one that brings it back.
  setShown(imgshowads, false);
  const managerdata* data = world().instance<managerdata>();
  const ShowroomItem* i = find(kCharacters, namecharacter);
  if (!data || !i) return;
  if ((data->*i->owned)() != 1) {
    setText(cost, i->unowned);
    if (i->unowned == "FREE") setShown(imgshowads, true);
  } else {
    setText(cost, data->Getnowcharacter() == namecharacter ? "SELECTED" : "SELECT");
  }
}

void Canvatbuyshop::GetCost(std::string_view nameitem) {
  const managerdata* data = world().instance<managerdata>();
  const ShowroomItem* i = find(kBoards, nameitem);
  if (!data || !i) return;
  if ((data->*i->owned)() != 1) {
    setText(cost, i->unowned);
  } else {
    setText(cost, data->Getvanuser() == nameitem ? "SELECTED" : "SELECT");
  }
}

// Writes the label and the stand at once, without waiting for the card to reach the marker.
void Canvatbuyshop::GetCharacTerOnClic(vq::SceneObject& namecharacter) {
  // The buy button acts on the card its label was written for.
  bettent = &namecharacter;
  showCostCharacter(namecharacter.name());
  ShowCharacter(namecharacter.name());
}

// Only records the target; onFrame does the moving, and a later call replaces a glide still under
// way.
void Canvatbuyshop::headFor(vq::SceneObject& card) {
  gliding_ = &card;
}

// Acts on the label's text together with bettent, so the two must be set for the same card, as
// highlight and GetCharacTerOnClic do.
void Canvatbuyshop::ClicBuyvan() {
  const vq::Label* label = cost.get();
  const vq::SceneObject* card = bettent.get();
  if (!label || !card) return;
  const std::string t = label->text;
  if (t == "SELECTED") return;
  const bool character = world().context<ShowroomState>().openshopcharacter;
  const std::string& name = card->name();
  if (t == "SELECT") {
    select(name, character);
    setText(cost, "SELECTED");
  } else if (t == "FREE") {
    // The video's reward comes from the advertisement controller once it has been watched.
    if (character)
      if (GetmyJson* ads = world().instance<GetmyJson>()) ads->showRewardvideo(3);
  } else {
    int price = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), price);
    // The whole text must be a number: "95000" is parsed to its end and bought, while a text with
    // anything after the digits does nothing.
    if (error == std::errc() && end == t.data() + t.size()) buyFor(price, name, character);
  }
  // Refreshes the counters after any of the branches, since a purchase may have changed the coins.
  showcointext();
}

void Canvatbuyshop::buyFor(int price, const std::string& name, bool character) {
  managerdata* data = world().instance<managerdata>();
  const ShowroomItem* i =
      find(character ? std::span<const ShowroomItem>(kCharacters) : std::span<const ShowroomItem>(kBoards), name);
  if (!data || !i) return;
  // Selecting and marking as owned are handed to buy as a callback, and the label changes only
  // when buy reports success.
  const bool bought = buy(*data, name, price, [&] {
    select(name, character);
    (data->*i->own)(1);
  });
  if (bought) setText(cost, "SELECTED");
}

// Characters and boards keep separate selections, so choosing one leaves the other as it was.
void Canvatbuyshop::select(const std::string& name, bool character) {
  managerdata* data = world().instance<managerdata>();
  if (!data) return;
  if (character) {
    data->Setnowcharacter(name);
  } else {
    data->Savevanuser(name);
  }
}

void Canvatbuyshop::showcointext() {
  const managerdata* data = world().instance<managerdata>();
  if (!data) return;
  setNumber(cointxt, data->Getcoin());
  setNumber(keytxt, data->getkey());
}

std::span<const vq::Operation> Canvatbuyshop::operations() const {
  // Static, so that the returned span stays valid after the call.
  static constexpr vq::Operation ops[] = {
      vq::operation<&Canvatbuyshop::BTNbuyCharacter>("BTNbuyCharacter"),
      vq::operation<&Canvatbuyshop::BTNbuyvan>("BTNbuyvan"),
      vq::operation<&Canvatbuyshop::CheckiteminTheList>("CheckiteminTheList"),
      vq::operation<&Canvatbuyshop::ClicBuyvan>("ClicBuyvan"),
      vq::operation<&Canvatbuyshop::showcointext>("showcointext"),
  };
  return ops;
}
