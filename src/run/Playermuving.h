#pragma once
// The player's character on the object "player": forward motion along the track, lane
// changes (one lane of 2.5 per request), jumps, rolls, the lane grid and the playfield,
// and the run's score. Lane changes, jumps and rolls set the rigid body's velocity; the
// forward motion moves the object by `speedmuving` × frame time every frame.
//
// The lanes' centres are at x -2.5, 0 and +2.5; positive x is the player's right.
#include <span>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Math.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
class CapsuleCollider;
class RigidBody;
}  // namespace vq

class Playermuving : public vq::ComponentOf<Playermuving> {
 public:
  // Forward speed in units per second of game time.
  static inline float speedmuving = 15;
  // A run is in progress and the character moves and takes gestures.
  static inline bool isplay = false;
  // The live instance, set when the component starts.
  static inline Playermuving* player = nullptr;

  // The capsule's two shapes: centre (relative to the object), radius, whole height.
  struct CapsuleShape {
    vq::Vec3 centre;
    float radius, height;
  };
  static constexpr CapsuleShape kStanding{{0, -0.08f, 0}, 0.46f, 1.77f};
  // Rolling, and always while the super sneakers are on.
  static constexpr CapsuleShape kLow{{0, -0.45f, 0}, 0.46f, 1.0f};

  // Scene references.
  vq::SceneObject* playermodol = nullptr;   // the active character model, a child
  vq::Animator* animationPlayer = nullptr;  // its state machine
  vq::SceneObject* checkdie = nullptr;      // the companion that travels with the character
  vq::SceneObject* downvan = nullptr;       // the board shown while rolling on a hoverboard
  vq::CapsuleCollider* capsule = nullptr;

  // Lateral speed of a lane change.
  float mainvectory = 15;
  // Lane change state: x where it began, its signed lateral velocity (+15 or -15), its
  // direction (1 toward +x, 0 toward -x) and the distance covered at the last check.
  float poinstart = 0;
  float lastvectoryx = 0;
  int stylemuving = 0;
  float distince = 0;
  // A jump is allowed: set by any solid contact that begins, cleared once a jump lifts off.
  bool alowjupm = true;
  // Outer-edge guard after a flight: lane changes stay off the outer lanes' far side.
  bool delayleftright = false;
  // Set by a side bump: ends the current lane-change watch.
  bool touchtheship = false;
  // The z from which the run's score counts.
  float savethetranformcheckformuvingvoin = 0;

  void onStart() override;
  void onDestroy() override;
  void onFrame() override;
  void onContactBegin(const vq::Contact& contact) override;
  void onContactStay(const vq::Contact& contact) override;

  // One lane toward +x (the player's right; a right swipe) and toward -x.
  vq::Routine Muvingleft();
  vq::Routine Muvingright();
  void Jump();
  // The roll: the low capsule for 0.5 s.
  vq::Routine Muvingdow();
  // Puts the character on the nearest lane centre once its sideways motion has stopped.
  vq::Routine backtotruposison();
  void jupamin();
  void runamin();
  // UImanager::coinmuving = 3 × (z − baseline) × (value + 0.3)³, truncated.
  void Getscore(float value);
  // The double tap's request for a hoverboard: needs one in store.
  vq::Routine delayfordestroiitemmain();

  // Chooses the model named after the selected character and shows it alone.
  void setTranformitem();

  std::span<const vq::Operation> operations() const override;

  // The player object's rigid body, fetched when the component starts.
  vq::RigidBody* rb = nullptr;

 private:
  // The two lane changes differ only in these values.
  struct LaneChange {
    float sign;         // +1 toward +x
    float guardX;       // x at which delayleftright refuses the change
    float attemptWait;  // seconds between tries to start
    int style;          // stylemuving
    const char* step;   // side-step request
    const char* stepOnBoard;
  };
  static const LaneChange kToRight, kToLeft;
  vq::Routine changelane(LaneChange change);
  vq::Routine CheckStop();
  vq::Routine jumptoleftorright(std::string stylemuving);
  vq::Routine FixJump();
  vq::Routine delayforjumpdow();

  void setBool(std::string_view parameter, bool value);
  void setCapsule(const CapsuleShape& shape);
  void setGravity(vq::Vec3 g);
  void playSwipe();
  void setX(float x);
};
