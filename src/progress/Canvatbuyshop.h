#pragma once
// The showroom of characters and boards: two scrolling lists of cards, one shown at a
// time, whose card at the centre marker is highlighted, shown on its stand and priced on
// the buy button; the buy button buys the highlighted item, selects it, or asks for the
// video that gives it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Label;
class ScrollView;
}  // namespace vq

// Which list the showroom shows, one per world (world().context<ShowroomState>()).
struct ShowroomState {
  // True while the character list is shown, false while the board list is.
  bool openshopcharacter = true;
};

class Canvatbuyshop : public vq::ComponentOf<Canvatbuyshop> {
 public:
  // A card closer than this to the marker is the highlighted one, in the canvas's
  // reference pixels: half the cards' pitch, so that one card is always highlighted.
  float highlightReach = 160.0f;
  static constexpr float kHighlightScale = 1.5f;
  // The stand turns the model it shows, in degrees per second of game time.
  static constexpr float kStandTurn = 45.0f;
  // A tapped card comes to the marker this share of the way each frame.
  static constexpr float kGlide = 0.2f;

  // The lists: the parents of the board and the character cards, and those cards in child
  // order, without the spacers named "m".
  vq::ObjectRef tranformlist, tranformlistcharacter;
  std::vector<vq::ObjectRef> img, imgcharacter;
  // The stands' models, parents and models in child order, each named after its item.
  vq::ObjectRef playeritem, playeritemCharacter;
  std::vector<vq::ObjectRef> item, itemcharacter;
  vq::ObjectRef Objectcheck;  // the marker at the centre of the list
  vq::ObjectRef bettent;      // the card highlighted last
  vq::Ref<vq::Label> cost;    // the buy button's label: a price, "FREE", "SELECT" or "SELECTED"
  vq::ObjectRef imgshowads;   // on the buy button: the item comes with a video
  vq::Ref<vq::Label> cointxt, keytxt;
  vq::Ref<vq::ScrollView> panebuyall;  // the scrolling list
  vq::ObjectRef panebuycharacter, panebuyvan, characterselecshow, charactershowvan;

  void onStart() override;
  void onEnable() override;
  void onFrame() override;

  void BTNbuyCharacter();
  void BTNbuyvan();
  // Finds the card at the marker; called whenever the list moves.
  void CheckiteminTheList();
  void inthelisCharactre();
  void inthelisvan();
  void ShowCharacter(std::string_view nameitem);
  void Showiteminplayer(std::string_view nameitem);
  void showCostCharacter(std::string_view namecharacter);
  void GetCost(std::string_view nameitem);
  // A tapped character card: its label and its model.
  void GetCharacTerOnClic(vq::SceneObject& namecharacter);
  // The buy button, for both lists.
  void ClicBuyvan();
  void showcointext();
  // Glides the shown list until the card is at the marker.
  void headFor(vq::SceneObject& card);

  std::span<const vq::Operation> operations() const override;

 private:
  // Highlights the card at the marker; its stand and label are written when it is another
  // card than the last, or `always`.
  void highlight(std::span<const vq::ObjectRef> cards, bool characters, bool always);
  // Buys the highlighted item for the label's price, owning and selecting it.
  void buyFor(int price, const std::string& name, bool character);
  void select(const std::string& name, bool character);
  void showOnly(std::span<const vq::ObjectRef> models, std::string_view name);
  void turnStand();
  void glideTowards(vq::SceneObject& card);
  // The shown list's content offset, to notice when the list has moved.
  vq::Vec3 contentAt() const;

  vq::ObjectRef gliding_;  // the card a tap sent to the marker, until it is there
  vq::Vec3 lastContentAt_{0.0f};
};
