#pragma once
// The track builder. Lays the first 400 units of scenery, builds every obstacle pattern
// once far behind the start line, and then, each time the character passes a threshold
// that advances by 80, moves the next of eight scenery slots to the front and lays a
// random pattern about 96 ahead of the character. Scenery and obstacles are made once
// and only moved, shown and hidden; coins and pick-ups are the only objects made in a run.
//
// Files: Makesupway.cpp (start, recycling, laying), Makesupway_layout.cpp (the initial
// layout and the start patterns), Makesupway_patterns.cpp (the pattern catalogue),
// Makesupway_reset.cpp (the resets after a crash and the coin clean-up). The builder's
// thresholds and flags that outlast a scene are the world's TrackState; the live builder
// is world().instance<Makesupway>().
#include <array>
#include <span>
#include <vector>

#include "core/Component.h"
#include "core/SceneObject.h"
#include "track/TrackState.h"

class Makesupway : public vq::ComponentOf<Makesupway>, public vq::LiveInstance<Makesupway> {
 public:
  using ObjectList = std::vector<vq::ObjectRef>;

  // The lanes of the patterns, left to right.
  enum class stylecreate { left, betten, righ };
  // Coin row shapes: along the lane, a diagonal into the lane on the left or on the
  // right, an arc.
  enum class stylecreatecoin { line, backtolef, backtoright, up };
  // Where a coin row starts: a lane on the ground or on the roofs, or where the previous
  // row's cursor was.
  enum class stylecreatecoinposisition { left, bettwen, right, leftup, betwenup, rightup, foritemfle };
  // Pick-up spots: a lane on the ground, on the roofs, at the previous spot's height, or
  // high up where a jump off a roof reaches.
  enum class createitemposition {
    lef,
    righ,
    betten,
    lefup,
    righup,
    bettenup,
    jumpleft,
    jupmrifht,
    jumpbetten,
    jumpupleft,
    jumpupright,
    jumpupbetten,
  };
  // The pick-ups, in the order of the random draw; each has its template below.
  enum class Pickup { x2coin, giay, hutcoin, baycoin, baylongcoin, key, box, van };
  // The obstacle kinds; each has its template below.
  enum class ObstacleKind {
    makeemtyshipdie,
    makeemtyship,
    makeemtyshipdiemuving,
    makeembars_smore,
    makeembars_big,
    makeembars_biger,
    powerpoles,
    makeembridge,
    makeembridgeleft,
    makeembridgerigh,
  };

  // Patterns are numbered 1 to 17; 16 is never built and 17 is built but never laid.
  static constexpr int kPatternCount = 17;

  // Scenery, assigned in the scene. The layout places nothing while makesupway is missing.
  vq::ObjectRef makesupway;
  vq::ObjectRef makesupwaymap3;          // the 40-long piece; each list slot holds two
  vq::ObjectRef Map1, Map2;              // 90 long, slots 0 and 1
  vq::ObjectRef Map6hamcho, Map5, Map4;  // 80 long, slots 5 to 7; no patterns are laid on Map4
  vq::ObjectRef tha1, th2, th3;          // alternative dressings, one shown at a time
  vq::ObjectRef MapHowToPlay;            // the tutorial stretch

  // Obstacle templates. Standing trains alternate between the two in blocks of ten.
  vq::ObjectRef makeemtyshipdie1, makeemtyshipdie2;
  vq::ObjectRef makeemtyship;                                        // train with a ramp up to its roof
  vq::ObjectRef makeemtyshipdiemuving;                               // moving train, body in its child "tauchetdi"
  vq::ObjectRef makeembars_smore, makeembars_big, makeembars_biger;  // low, high, higher barrier
  vq::ObjectRef powerpoles;
  vq::ObjectRef makeembridge, makeembridgeleft, makeembridgerigh;

  // Coin and pick-up templates.
  vq::ObjectRef makeitemcoin;
  vq::ObjectRef makeitemx2coin, makeitemnhay, makeitemhutcoin, makeitembay, makeitembaylong, makeitemkey, makeitembox,
      makeitemvan;
  // Pause between the rows of a coin layout, in seconds.
  float timedelay = 0.2f;

  // Coins and pick-ups laid in the run, destroyed by every reset; objects hidden by every
  // reset; the last coin of the current long-flight trail.
  ObjectList ManagerAllcoin, ManagerAllitem, hidecoin;
  vq::ObjectRef coinend;
  // No long-flight coin trail is being laid.
  bool AlowlcreatecoinforFly = true;
  // The quiet tunnel's coin rows may be laid.
  bool ismakecoin = true;

  void onStart() override;
  void onFrame() override;

  // Tries to lay the next pattern now.
  void randumtheemty();
  // Places pattern n (1..17) in front of the builder as a start pattern.
  void RandumMapInThestartGame(int n);
  // Shows one of tha1, th2, th3 at random and hides the other two.
  void Getthac();
  // Hides every pattern obstacle.
  void Enable();
  void Addallitem(const ObjectList& map);
  void Deletecoin();

  // Moves pattern n to the front.
  vq::Routine Randummap(int n);
  // Moves the next scenery slot to the front once it lies wholly behind the character
  // (the argument is not used).
  vq::Routine randumallmap(int value);
  // The initial layout (the argument is not used).
  vq::Routine CheckshowGameOject(int value);
  vq::Routine whatcallbackmap();
  // Resets after a death, when the run resumes.
  vq::Routine MuvingbackAllemtyWendie();
  // Resets after a hoverboard crash (checkvan) or a revive from the game-over panel.
  vq::Routine MuvingbackAllemtyWenhaveitemVan(bool checkvan);
  vq::Routine delay(bool cv);
  vq::Routine Delaydestroi();
  // The coin rows of the quiet tunnel, started when the character enters it.
  vq::Routine CreaTeCoinInmap5();

  // Coins and pick-ups (Makesupway_coins.cpp, Makesupway_flight.cpp).
  // One row of `value` coins of shape `style` from start point `styleposison` at z.
  vq::Routine Createitem(int value, float tranformz, stylecreatecoin style, stylecreatecoinposisition styleposison);
  // Maybe one random pick-up (half the time) at spot `stylecreate`.
  vq::Routine createallitem(float transformz, createitemposition stylecreate);
  // The coin layout of pattern `map` (1..15) whose first obstacle lies at tranormzz.
  vq::Routine Createcoinformap(int map, float tranormzz);
  // The coin group laid in front of the character after a reset.
  vq::Routine CreateCoinWenDie(float ztranform);
  // The jetpack's coin trail from z0, at flight height, ending in "coinend".
  vq::Routine creacoinforitemfly(float tranformzst);
  // The long flight's coin trail from z0, ending in "coinendtem2".
  vq::Routine createcoinforitemflylong(float tranformzst);

  // Creates one obstacle at the pattern cursor and adds it to a pattern's list.
  void createemty(ObstacleKind name, stylecreate style, ObjectList& namemap);
  // Builds pattern n in nine steps 8 apart, the first at tranformz + 8.
  vq::Routine emty(int n, float tranformz);

  // The obstacles of pattern n (1..17), in creation order.
  const ObjectList& patternObjects(int n) const { return mapemty[n - 1]; }
  // Every pattern obstacle, once all patterns are built.
  const ObjectList& allObstacles() const { return allemty; }
  // The front of the laid scenery.
  float front() const { return location.z; }
  // The first scenery and the start patterns are laid: a run may begin.
  bool startLaid() const { return startLaid_; }

 private:
  // The patterns a draw can give, by index; the start draw covers the first 13, the run
  // draw all 15.
  static constexpr std::array<int, 15> kDrawnPatterns{4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  static constexpr int kStartDrawCount = 13;
  static constexpr float kLongSegmentLength = 90.0f;  // Map1, Map2
  static constexpr float kSegmentLength = 80.0f;      // Map6hamcho, Map5, Map4
  static constexpr float kPieceLength = 40.0f;        // makesupwaymap3
  static constexpr size_t kCoinRoom = 2048;
  // More than a long flight's trail at the highest jetpack level with a jetpack trail and
  // the layouts of two patterns around it.
  static constexpr int kCoinPool = 640;
  static constexpr int kPickupKinds = 8;
  // Of each kind: the three after a trail and the ones the layouts lay.
  static constexpr int kPickupPool = 6;
  // Taken coins' sparkles live a fraction of a second: a long trail at flight speed, or
  // the magnet, keeps a few at once.
  static constexpr int kSparklePool = 24;
  static constexpr size_t kPickupRoom = 64;

  // Lays as many coins and pick-ups as ever lie on the track at once (and the sparkles
  // taken coins leave), lets physics take their colliders in, and takes them away again:
  // from then on they come from the pools of the world and of physics, and laying and
  // taking them allocates nothing.
  void fillCoinPool();
  // A coin from the coin template, remembered in ManagerAllcoin; null without a template.
  vq::SceneObject* createCoin(vq::Vec3 at);
  // A pick-up from its template, in no list; null without a template.
  vq::SceneObject* createPickup(Pickup kind, vq::Vec3 at);
  // Appends to a list of laid objects, first dropping the ones already gone when the list
  // is full, so that a long run without resets keeps the list's size.
  static void remember(ObjectList& list, vq::SceneObject& o);

  // Builds every pattern, one after the other, then registers them all in allemty.
  vq::Routine buildPatternChain(float tranformz);
  const vq::ObjectRef& templateFor(ObstacleKind kind);
  // The scenery of recycling slot 0..7, in placement order.
  std::span<const vq::ObjectRef> slotObjects(int slot) const;
  // Moves a pattern's first obstacle into place and, with coins, starts its coin layout.
  void layFirstObject(vq::SceneObject& first, int n, float distance, bool withCoins);
  vq::SceneObject* character() const;
  void layCoinsAfterReset();
  void snapCharacterToLane();
  void moveCharacterPastMap4(float ahead);
  void traceSegment(int slot, float z);
  TrackState& state() const;

  vq::Vec3 location{0.0f};
  float addlocation = 0.0f;
  int valueofmap = 0;
  float checkshow = 0.0f;
  float distinctplayer = 30.0f;
  float distinct = 0.0f;
  float DistanceTranslate = 0.0f;
  int lasrandum = 0;
  bool call = true;
  float muving = -300.0f;
  bool alowback = true;
  ObjectList map2, map21, map22;
  std::array<ObjectList, kPatternCount> mapemty;
  ObjectList allemty;
  bool patternsBuilt = false;
  bool startLaid_ = false;

  vq::Vec3 locationemty{0.0f};
  int cchangeship = 0;
  vq::ObjectRef makeemtyshipdie;
  float delayy = 0.0f;

  vq::Vec3 tranformcoin{0.0f};
  vq::Vec3 tranformitem{0.0f};
  vq::Vec3 tranformiteflybt{0.0f}, tranformiteflyl{0.0f}, tranformiteflyr{0.0f};
};
