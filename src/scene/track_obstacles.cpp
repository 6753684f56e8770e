// The obstacle templates the patterns are made of. Each stands on the ground wherever the
// builder places its origin (the placement heights are the builder's); docs/track-objects.md
// lists the parts, their tags and how a player gets past each.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/MeshRenderer.h"
#include "core/Physics.h"
#include "core/World.h"
#include "run/Tags.h"
#include "scene/looks/Looks.h"
#include "scene/track.h"
#include "scene/track_kit.h"
#include "track/track.h"

namespace {

namespace colour = trackpalette;

// A car fills one 8-long pattern step, so cars in consecutive steps of a lane read as
// one train and their roofs make one path.
constexpr float kCarHalfLength = 4.0f;
constexpr float kCarHalfWidth = 1.1f;
constexpr float kBodyBottom = 0.35f;
constexpr float kBodyTop = 2.9f;
constexpr float kRoofTop = 3.2f;
constexpr float kFrontDepth = 0.2f;

// Barriers: a standing character (up to 1.8) hits the board, a rolling one (up to 1.05)
// passes under it, a jump (feet up to about 2.8) clears a top below 2.5.
constexpr float kBoardHalfWidth = 1.0f;
constexpr float kBoardUnderside = 1.3f;
constexpr float kBarrierHalfDepth = 0.2f;

// Bridges span all three lanes with piers between them; the deck is above a character
// running on a train roof.
constexpr float kDeckUnderside = 5.4f;
constexpr float kDeckTop = 6.2f;
constexpr float kBridgeHalfDepth = 1.0f;
constexpr float kPierX = 1.25f;
constexpr float kOuterPierX = 4.5f;

vq::Vec3 shade(vq::Vec3 c, float f) {
  return c * f;
}

// Front ("die"), body ("ship") and roof ("headship") of one car.
void addCar(const TrackParts& car, vq::Vec3 livery) {
  const float w = kCarHalfWidth;
  const float front = -kCarHalfLength;
  car.solid("front", tags::kDie, {-w, 0.0f, front}, {w, kBodyTop, front + kFrontDepth}, shade(livery, 0.8f));
  car.solid("body", tags::kShip, {-w, kBodyBottom, front + kFrontDepth}, {w, kBodyTop, kCarHalfLength}, livery);
  car.solid("roof", tags::kHeadship, {-w, kBodyTop, front}, {w, kRoofTop, kCarHalfLength}, colour::kTrainRoof);
  car.box({-0.95f, 0.0f, front + 0.6f}, {0.95f, kBodyBottom, kCarHalfLength - 0.6f}, colour::kUnderframe);
  car.box({-w - 0.02f, 1.7f, front + 0.8f}, {w + 0.02f, 2.3f, kCarHalfLength - 0.6f}, colour::kWindow);
  car.box({-w - 0.02f, 1.0f, front + 0.2f}, {w + 0.02f, 1.2f, kCarHalfLength}, colour::kStripe);
  car.box({-0.8f, 1.8f, front - 0.02f}, {0.8f, 2.5f, front}, colour::kWindow);
  car.lamp({-0.8f, 0.6f, front - 0.03f}, {-0.5f, 0.85f, front}, colour::kLamp);
  car.lamp({0.5f, 0.6f, front - 0.03f}, {0.8f, 0.85f, front}, colour::kLamp);
}

vq::SceneObject& standingTrain(vq::World& world, std::string_view name, vq::Vec3 livery) {
  vq::SceneObject& train = world.createTemplate(name);
  addCar({world, train, 1.6f}, livery);
  return train;
}

// A low car whose top is one ramp from the ground at its front to roof height at its
// back, so that the character runs up onto the train behind it.
vq::SceneObject& rampTrain(vq::World& world) {
  constexpr float kOrigin = 0.6f;
  // Deeper than a rolling character sinks into the ramp at speed, so that the slab pushes
  // it back up rather than out underneath.
  constexpr float kSlabDepth = 1.0f;
  constexpr float kSlabHalfWidth = 1.0f;
  // The ramp climbs to roof height over its first part; a character running up it at
  // speed sinks a little into it, and the flat top after it lets the character rise
  // clear of the next car's deadly front before it gets there.
  constexpr float kRampEnd = 2.0f;
  vq::SceneObject& train = world.createTemplate("makeemtyship");
  const TrackParts car{world, train, kOrigin};

  const float front = -kCarHalfLength;
  const float run = kRampEnd - front;
  const float slope = std::atan2(kRoofTop, run);
  const float slabLength = std::hypot(kRoofTop, run);
  // The slab's top surface runs from (z -4, ground) to (z kRampEnd, roof height).
  const vq::Vec3 surfaceMiddle{0.0f, kRoofTop * 0.5f, (front + kRampEnd) * 0.5f};
  const vq::Vec3 downNormal{0.0f, -std::cos(slope), std::sin(slope)};
  vq::SceneObject& ramp = car.group("ramp", surfaceMiddle + downNormal * (kSlabDepth * 0.5f));
  ramp.setTag(tags::kUpcamera);
  // A negative pitch turns the slab's forward axis upwards.
  ramp.setLocalEulerAngles({-glm::degrees(slope), 0.0f, 0.0f});
  const vq::Vec3 slabSize{2.0f * kSlabHalfWidth, kSlabDepth, slabLength};
  ramp.add<vq::BoxCollider>().setSize(slabSize);
  TrackParts{world, ramp, 0.0f}.box(-slabSize * 0.5f, slabSize * 0.5f, colour::kTrainRoof);
  car.solid("roof", tags::kHeadship, {-kSlabHalfWidth, kRoofTop - kSlabDepth, kRampEnd},
            {kSlabHalfWidth, kRoofTop, kCarHalfLength}, colour::kTrainRoof);

  // Skirts down the two sides under the ramp: a lane change meets them before the ramp,
  // while a character climbing the ramp stays clear of them. Their tops stay below the
  // ramp's surface.
  const float middle = front + run * 0.5f;
  const float inner = kSlabHalfWidth - 0.05f;
  const float outer = kCarHalfWidth + 0.05f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x0 = std::min(side * inner, side * outer);
    const float x1 = std::max(side * inner, side * outer);
    car.solid("sidelow", tags::kShip, {x0, 0.0f, front + run * 0.25f}, {x1, 0.6f, middle}, colour::kTrainYellow);
    car.solid("sidehigh", tags::kShip, {x0, 0.0f, middle}, {x1, 1.3f, kCarHalfLength},
              shade(colour::kTrainYellow, 0.9f));
    car.box({x0, 0.3f, front + run * 0.25f}, {x1 + side * 0.02f, 0.45f, kCarHalfLength}, colour::kStripe);
  }
  car.box({-inner, 0.0f, front + run * 0.25f}, {inner, 0.6f, middle}, shade(colour::kTrainYellow, 0.8f));
  car.box({-inner, 0.0f, middle}, {inner, 1.5f, kRampEnd}, shade(colour::kTrainYellow, 0.8f));
  car.box({-inner, 0.0f, kRampEnd}, {inner, kRoofTop - kSlabDepth, kCarHalfLength}, shade(colour::kTrainYellow, 0.8f));
  return train;
}

// The moving train: its body is the child "tauchetdi", which drives towards the character
// and returns to the anchor.
vq::SceneObject& movingTrain(vq::World& world) {
  constexpr float kOrigin = 1.6f;
  vq::SceneObject& train = world.createTemplate("makeemtyshipdiemuving");
  const TrackParts anchor{world, train, kOrigin};
  vq::SceneObject& body = anchor.group("tauchetdi", {0.0f, kOrigin, 0.0f});
  const TrackParts car{world, body, kOrigin};
  addCar(car, colour::kTrainGreen);
  car.lamp({-0.3f, 2.6f, -kCarHalfLength - 0.03f}, {0.3f, 2.8f, -kCarHalfLength}, colour::kLamp);
  addMovingTrainLook(body, -kCarHalfLength, -kOrigin);
  train.add<Shipmuving>();
  return train;
}

// A barrier board with a deadly front, from `underside` (0: down to the ground) to `top`.
vq::SceneObject& barrier(vq::World& world, std::string_view name, float origin, float underside, float top) {
  vq::SceneObject& bar = world.createTemplate(name);
  const TrackParts parts{world, bar, origin};
  const float w = underside > 0.0f ? kBoardHalfWidth : kCarHalfWidth;
  const float d = kBarrierHalfDepth;
  parts.solid("front", tags::kDie, {-w, underside, -d - 0.1f}, {w, top, -d}, colour::kWarningRed);
  parts.solid("board", tags::kThanhchan, {-w, underside, -d}, {w, top, d}, colour::kStripe);
  for (float y = underside + 0.15f; y + 0.2f < top; y += 0.5f)
    parts.box({-w, y, -d - 0.12f}, {w, y + 0.2f, -d - 0.1f}, colour::kStripe);
  if (underside > 0.0f) {
    for (const float side : {-1.0f, 1.0f}) {
      const float inner = side * kBoardHalfWidth;
      const float outer = side * (kBoardHalfWidth + 0.2f);
      parts.solid("leg", tags::kThanhchan, {std::min(inner, outer), 0.0f, -d}, {std::max(inner, outer), top, d},
                  colour::kPole);
    }
  }
  return bar;
}

// A pole between two lanes, with the blinking light "cd" on top.
vq::SceneObject& powerPole(vq::World& world) {
  constexpr float kOrigin = 2.0f;
  constexpr float kHeight = 5.5f;
  vq::SceneObject& pole = world.createTemplate("powerpoles");
  const TrackParts parts{world, pole, kOrigin};
  vq::SceneObject& mast =
      parts.solid("pole", tags::kThanhchan, {-0.15f, 0.0f, -0.15f}, {0.15f, kHeight, 0.15f}, colour::kPole);
  mast.get<vq::MeshRenderer>()->shape = vq::Shape::Cylinder;
  parts.box({-1.0f, kHeight - 0.35f, -0.08f}, {1.0f, kHeight - 0.2f, 0.08f}, colour::kPole);
  vq::SceneObject& light = parts.group("cd", {0.0f, kHeight + 0.15f, 0.0f});
  TrackParts{world, light, kHeight + 0.15f}.lamp({-0.15f, kHeight, -0.15f}, {0.15f, kHeight + 0.3f, 0.15f},
                                                 colour::kWarningRed);
  pole.add<Cotdien>();
  return pole;
}

enum class ClosedSpan { none, left, right };

// A bridge over all three lanes; a closed span has a deadly wall under it.
vq::SceneObject& bridge(vq::World& world, std::string_view name, ClosedSpan closed) {
  constexpr float kOrigin = 2.4f;
  vq::SceneObject& span = world.createTemplate(name);
  const TrackParts parts{world, span, kOrigin};
  const float d = kBridgeHalfDepth;
  parts.solid("deck", tags::kCau, {-kOuterPierX - 0.7f, kDeckUnderside, -1.5f}, {kOuterPierX + 0.7f, kDeckTop, 1.5f},
              colour::kConcrete);
  parts.box({-kOuterPierX - 0.7f, kDeckTop, -1.5f}, {kOuterPierX + 0.7f, kDeckTop + 0.6f, -1.3f}, colour::kPole);
  parts.box({-kOuterPierX - 0.7f, kDeckTop, 1.3f}, {kOuterPierX + 0.7f, kDeckTop + 0.6f, 1.5f}, colour::kPole);
  for (const float x : {-kOuterPierX, -kPierX, kPierX, kOuterPierX})
    parts.solid("pier", tags::kCau, {x - 0.25f, 0.0f, -d}, {x + 0.25f, kDeckUnderside, d}, colour::kDarkConcrete);
  if (closed != ClosedSpan::none) {
    const float inner = closed == ClosedSpan::left ? -kPierX - 0.25f : kPierX + 0.25f;
    const float outer = closed == ClosedSpan::left ? -kOuterPierX + 0.25f : kOuterPierX - 0.25f;
    const float lo = std::min(inner, outer);
    const float hi = std::max(inner, outer);
    parts.solid("front", tags::kDie, {lo, 0.0f, -d - 0.1f}, {hi, kDeckUnderside, -d}, colour::kBrick);
    parts.solid("wall", tags::kCau, {lo, 0.0f, -d}, {hi, kDeckUnderside, d}, shade(colour::kBrick, 0.85f));
  }
  return span;
}

}  // namespace

void addObstacleTemplates(vq::World& world, Makesupway& builder) {
  builder.makeemtyshipdie1 = &standingTrain(world, "makeemtyshipdie1", colour::kTrainBlue);
  builder.makeemtyshipdie2 = &standingTrain(world, "makeemtyshipdie2", colour::kTrainRed);
  builder.makeemtyship = &rampTrain(world);
  builder.makeemtyshipdiemuving = &movingTrain(world);
  builder.makeembars_smore = &barrier(world, "makeembars_smore", 0.5f, 0.0f, 1.0f);
  builder.makeembars_big = &barrier(world, "makeembars_big", 1.4f, kBoardUnderside, 2.4f);
  builder.makeembars_biger = &barrier(world, "makeembars_biger", 2.0f, kBoardUnderside, 3.4f);
  builder.powerpoles = &powerPole(world);
  builder.makeembridge = &bridge(world, "makeembridge", ClosedSpan::none);
  builder.makeembridgeleft = &bridge(world, "makeembridgeleft", ClosedSpan::left);
  builder.makeembridgerigh = &bridge(world, "makeembridgerigh", ClosedSpan::right);
}
