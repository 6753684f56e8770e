#include "harness/AutoplayerPlan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/TrackGeometry.h"

namespace velquor::autoplay {

namespace {

constexpr float kHalfWidth = tuning::kCapsuleRadius;
// Parts reaching this close to a lane centre are in the way of a character running in it.
constexpr float kInLane = 0.5f;
constexpr float kStandingHeight = tuning::kStandingHeight;
constexpr float kRollingHeight = tuning::kLowHeight;
constexpr float kJumpSpeed = tuning::kJumpSpeed;
constexpr float kJumpGravity = tuning::kJumpGravity;
constexpr float kApexTime = kJumpSpeed / kJumpGravity;
constexpr float kLaneChangeSpeed = tuning::kLaneChangeSpeed;
constexpr float kLaneChangeTime = tuning::kLaneChangeTime;
// A lane change sets the rise of a character whose object is this high (on a roof) to
// kHopSpeed, and above kHopTo to kDropSpeed.
constexpr float kHopFrom = tuning::kRoofHopFrom;
constexpr float kHopTo = tuning::kRoofHopTo;
constexpr float kHopSpeed = tuning::kRoofHopSpeed;
constexpr float kDropSpeed = tuning::kDropSpeed;
// Margins a careful player keeps: in height over a part, in time at each end of a move.
constexpr float kHeightMargin = 0.15f;
constexpr float kTimeMargin = 0.04f;
// A part whose top is this little above the feet is stood on, not run into.
constexpr float kUnderFoot = 0.12f;
// Solid parts closer than this along the track are one obstacle; roofs closer than kRoofGap
// one path.
constexpr float kMergeGap = 0.3f;
constexpr float kRoofGap = 0.6f;
// The track's ground is at y 0.
constexpr float kGround = 0.0f;

// A fixed-capacity list: planning runs every frame and allocates nothing.
template <class T, size_t N>
class Few {
 public:
  void push(const T& t) {
    if (n_ < N) items_[n_++] = t;
  }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + n_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + n_; }
  bool empty() const { return n_ == 0; }
  T& back() { return items_[n_ - 1]; }

 private:
  std::array<T, N> items_{};
  size_t n_ = 0;
};

bool overlapsX(const Box& b, float x0, float x1) {
  return b.hi.x > x0 && b.lo.x < x1;
}

// The feet of a character in the air, t seconds from now.
float feetInFlight(const Runner& r, float t) {
  return r.feet + r.velocity.y * t - 0.5f * r.gravity * t * t;
}

bool inFlight(const Runner& r) {
  return r.airborneFor > 0 || std::abs(r.velocity.y) > 0.5f;
}

// A stretch of ramps and roofs along one lane.
struct Path {
  float z0, z1;
  float top;       // the height of its roofs
  float climbEnd;  // where the ramp at its start reaches the roofs; z0 without one
  bool fromRamp;
  // Reached by a jump from the path before it, which ends at gapFrom at the height
  // gapTop; gapFrom is z0 for a path reached otherwise.
  float gapFrom;
  float gapTop;

  float feetAt(float z) const {
    // Before its start: crossing the gap, at the foot of the ramp, or at a roof's edge.
    if (z < z0) return gapFrom < z0 ? gapTop : fromRamp ? kGround : top;
    if (z >= climbEnd) return top;
    return top * std::clamp((z - z0) / (climbEnd - z0), 0.0f, 1.0f);
  }
  bool covers(float z) const { return z >= gapFrom - kHalfWidth && z <= z1 + kHalfWidth; }
};

// How far a jump from a roof carries the character before it comes down to the roof's
// height; whether a gap can be jumped is the jump's timing to tell.
float roofJumpReach(const Runner& r) {
  return r.speed * kJumpAirTime;
}

// The paths of the lane the character can be on: the one under it, those it can run up a
// ramp onto, those a jump carries it to from a path before, and the one the flight it is in
// comes down on. A train's roof without a ramp before it is out of reach behind its front.
Few<Path, 32> pathsOf(std::span<const Box> track, float x0, float x1, const Runner& r, float v) {
  Few<Box, 64> tops;
  for (const Box& b : track)
    if (b.part != Part::solid && overlapsX(b, x0, x1) && b.hi.z > r.at.z - kHalfWidth) tops.push(b);
  std::sort(tops.begin(), tops.end(), [](const Box& a, const Box& b) { return a.lo.z < b.lo.z; });

  Few<Path, 32> all;
  for (const Box& b : tops) {
    if (!all.empty() && b.lo.z <= all.back().z1 + kRoofGap) {
      Path& p = all.back();
      p.z1 = std::max(p.z1, b.hi.z);
      p.top = std::max(p.top, b.hi.y);
      continue;
    }
    const bool ramp = b.part == Part::ramp;
    all.push({b.lo.z, b.hi.z, b.hi.y, ramp ? b.hi.z : b.lo.z, ramp, b.lo.z, kGround});
  }

  // In the air: in a jump or a fall, or above a lane with nothing under the feet.
  bool airborne = inFlight(r) || r.feet > kGround + 2 * kUnderFoot;
  for (const Path& p : all)
    if (p.covers(r.at.z) && std::abs(r.feet - p.feetAt(r.at.z)) < 2 * kUnderFoot) airborne = inFlight(r);
  Few<Path, 32> reachable;
  for (Path p : all) {
    const bool ahead = p.fromRamp && p.z0 > r.at.z - kHalfWidth;
    const bool onIt = p.covers(r.at.z) && r.feet >= p.feetAt(r.at.z) - 0.6f;
    const bool landing = reachable.empty() && airborne && p.z0 > r.at.z &&
                         feetInFlight(r, (p.z0 - kHalfWidth - r.at.z) / v) >= p.top + kHeightMargin;
    const bool byJump = !reachable.empty() && p.z0 - reachable.back().z1 <= roofJumpReach(r);
    if (!ahead && !onIt && !landing && !byJump) continue;
    if (landing && !ahead) {
      // Up to the roof it comes down on, the flight is as good as the roof.
      p.gapFrom = r.at.z - kHalfWidth;
      p.gapTop = p.top;
    } else if (byJump && !ahead) {
      p.gapFrom = reachable.back().z1;
      p.gapTop = reachable.back().top;
    }
    reachable.push(p);
  }
  return reachable;
}

// Where the feet of the character are along one lane if it runs on and makes no move: on
// the ground, up a ramp and along the roofs behind it, falling off the end of a roof, or
// in the flight it is in now until that comes down.
class Profile {
 public:
  Profile(const Few<Path, 32>& paths, const Runner& r, float v) : paths_(paths), r_(r), v_(v) {
    flying_ = inFlight(r) || r.feet > surface(r.at.z) + 2 * kUnderFoot;
  }

  float feetAt(float z) const {
    const float under = surface(z);
    if (!flying_) return under;
    return std::max(under, feetInFlight(r_, std::max(z - r_.at.z, 0.0f) / v_));
  }
  // Standing on something there: a jump can start.
  bool standsAt(float z) const {
    if (flying_ && feetInFlight(r_, std::max(z - r_.at.z, 0.0f) / v_) > surface(z) + kUnderFoot) return false;
    const Path* last = nullptr;
    for (const Path& p : paths_) {
      if (p.covers(z)) return true;
      if (p.z1 < z) last = &p;
    }
    return !last || fallFrom(*last, z) <= kGround + kUnderFoot;
  }

 private:
  // What the feet rest on, or fall towards after the end of a roof.
  float surface(float z) const {
    const Path* last = nullptr;
    for (const Path& p : paths_) {
      if (p.covers(z)) return p.feetAt(z);
      if (p.z1 < z) last = &p;
    }
    return last ? fallFrom(*last, z) : kGround;
  }
  float fallFrom(const Path& p, float z) const {
    const float t = std::max(z - p.z1 - kHalfWidth, 0.0f) / v_;
    return std::max(kGround, p.top - 0.5f * r_.gravity * t * t);
  }

  const Few<Path, 32>& paths_;
  const Runner& r_;
  float v_;
  bool flying_;
};

// Solid parts of one lane met one after the other: where they are, and the highest and
// lowest the feet are while the character passes them.
struct Obstacle {
  float z0, z1;
  float lo, hi;
  float feetLow, feetHigh;
};

Few<Obstacle, 64> obstaclesOf(std::span<const Box> track, float x0, float x1, const Runner& r,
                              const Few<Path, 32>& paths, const Profile& profile) {
  Few<Box, 128> solids;
  for (const Box& b : track)
    if (b.part == Part::solid && overlapsX(b, x0, x1) && b.hi.z > r.at.z - kHalfWidth && b.lo.z < r.at.z + kHorizon)
      solids.push(b);
  // A gap between two roofs is jumped across, as if it were a low obstacle at roof height.
  for (const Path& p : paths)
    if (p.gapFrom < p.z0 && p.gapFrom > r.at.z - kHalfWidth)
      solids.push({{x0, p.gapTop - 1.0f, p.gapFrom},
                   {x1, std::max(p.top, p.gapTop) + 2 * kUnderFoot, p.z0 + kHalfWidth},
                   Part::solid});
  std::sort(solids.begin(), solids.end(), [](const Box& a, const Box& b) { return a.lo.z < b.lo.z; });

  Few<Obstacle, 64> obstacles;
  for (const Box& b : solids) {
    const float near = profile.feetAt(std::max(b.lo.z, r.at.z) - kHalfWidth);
    const float far = profile.feetAt(b.hi.z + kHalfWidth);
    const float feetLow = std::min(near, far);
    const float feetHigh = std::max(near, far);
    if (b.hi.y <= feetLow + kUnderFoot || b.lo.y >= feetHigh + kStandingHeight + kHeightMargin) continue;
    if (!obstacles.empty() && b.lo.z <= obstacles.back().z1 + kMergeGap) {
      Obstacle& o = obstacles.back();
      o.z1 = std::max(o.z1, b.hi.z);
      o.lo = std::min(o.lo, b.lo.y);
      o.hi = std::max(o.hi, b.hi.y);
      o.feetLow = std::min(o.feetLow, feetLow);
      o.feetHigh = std::max(o.feetHigh, feetHigh);
      continue;
    }
    obstacles.push({b.lo.z, b.hi.z, b.lo.y, b.hi.y, feetLow, feetHigh});
  }
  return obstacles;
}

// The time in [earliest, latest] nearest to preferred, not before notBefore; none when
// there is no such time.
bool pickTime(float earliest, float latest, float preferred, float notBefore, float& at) {
  if (earliest > latest) return false;
  at = std::max(std::clamp(preferred, earliest, latest), notBefore);
  return at <= latest;
}

// The earliest a move can follow one that ends `endsIn` from now: a margin after it, or at
// once when there is none. (A margin counted from now would hold every move that far
// ahead, and a move is only made once it is due within a frame or so of the decision.)
float afterWithMargin(float endsIn) {
  return endsIn > 0 ? endsIn + kTimeMargin : 0.0f;
}

// The lane the character is in, or the one a lane change under way is heading for (it
// stops on that lane's centre, so it is short of it while it moves).
int laneIndexAt(float x, float vx) {
  const auto& lanes = vq::track::kLaneCentres;
  if (vx >= 1)
    for (int i = 0; i < 3; ++i)
      if (lanes[i] > x + 1e-3f) return i;
  if (vx <= -1)
    for (int i = 2; i >= 0; --i)
      if (lanes[i] < x - 1e-3f) return i;
  int nearest = 0;
  for (int i = 1; i < 3; ++i)
    if (std::abs(x - lanes[i]) < std::abs(x - lanes[nearest])) nearest = i;
  return nearest;
}

}  // namespace

LanePlan planLane(std::span<const Box> track, float laneX, const Runner& r) {
  const float x0 = laneX - kInLane;
  const float x1 = laneX + kInLane;
  const float v = std::max(r.speed, 4.0f);
  const Few<Path, 32> paths = pathsOf(track, x0, x1, r, v);
  const Profile profile(paths, r, v);
  const Few<Obstacle, 64> obstacles = obstaclesOf(track, x0, x1, r, paths, profile);

  float jumpFrom = std::max({r.latency, afterWithMargin(r.airborneFor), afterWithMargin(r.changingFor)});
  float rollFrom = std::max(r.latency, afterWithMargin(r.rollingFor));
  LanePlan plan;
  plan.openFor = kHorizon;
  for (const Obstacle& o : obstacles) {
    const float front = (o.z0 - kHalfWidth - r.at.z) / v;
    const float back = (o.z1 + kHalfWidth - r.at.z) / v;
    const bool rollsUnder = o.lo - o.feetHigh >= kRollingHeight + kHeightMargin;
    // Passed under the roll it is in.
    if (rollsUnder && back <= r.rollingFor - kTimeMargin) continue;
    Move move = Move::none;
    float at = 0;
    if (rollsUnder &&
        pickTime(back - (kRollTime - kTimeMargin), front - kTimeMargin, front - 3 * kTimeMargin, rollFrom, at))
      move = Move::roll;
    // A jump starts from where the character stands a jump's rise before the obstacle.
    const float liftZ = o.z0 - v * kApexTime;
    const float clear = o.hi + kHeightMargin - profile.feetAt(liftZ);
    const float disc = kJumpSpeed * kJumpSpeed - 2 * kJumpGravity * clear;
    if (move == Move::none && disc > 0) {
      // Above `clear` from rising to falling through it.
      const float rise = (kJumpSpeed - std::sqrt(disc)) / kJumpGravity;
      const float fall = (kJumpSpeed + std::sqrt(disc)) / kJumpGravity;
      if (pickTime(back - fall, front - rise, (front + back) / 2 - kApexTime, jumpFrom, at) &&
          profile.standsAt(r.at.z + v * at))
        move = Move::jump;
    }
    if (move == Move::none) {
      plan.openFor = o.z0 - r.at.z;
      break;
    }
    if (plan.moves++ == 0) {
      plan.next = move;
      plan.nextIn = at;
    }
    if (move == Move::jump) {
      jumpFrom = at + kJumpAirTime + kTimeMargin;
      rollFrom = std::max(rollFrom, back);
    } else {
      rollFrom = at + kRollTime + kTimeMargin;
      jumpFrom = std::max(jumpFrom, back);
    }
  }
  return plan;
}

bool clearAcross(std::span<const Box> track, const Runner& r, float toX) {
  const float v = std::max(r.speed, 4.0f);
  const float side = toX > r.at.x ? 1.0f : -1.0f;
  // The change waits a frame after the swipe is read before it sets off.
  const float starts = 1.5f * r.latency;
  const float ends = starts + std::abs(toX - r.at.x) / kLaneChangeSpeed + kTimeMargin;
  for (const Box& b : track) {
    // A roof no higher than the feet is stepped onto; anything else at body height is hit.
    const float underFoot = b.part == Part::roof ? 0.05f : kUnderFoot;
    if (b.hi.y <= r.feet + underFoot || b.lo.y >= r.feet + kStandingHeight) continue;
    // While the character's length is level with the part (a lane change also steps
    // forward) ...
    const float zFrom = (b.lo.z - kHalfWidth - kTimeMargin - tuning::kStepForward - r.at.z) / v;
    const float zTo = (b.hi.z + kHalfWidth + kTimeMargin - r.at.z) / v;
    if (zTo < 0 || zFrom > ends) continue;
    // ... is its width over the part's on the way across? From the moment it comes over
    // the part's near edge (or now) until it leaves over the far one, which for a part in
    // the lane it goes to is after the change.
    const float x0 = b.lo.x - kHalfWidth - kTimeMargin;
    const float x1 = b.hi.x + kHalfWidth + kTimeMargin;
    const bool crosses = side > 0 ? toX > x0 && r.at.x < x1 : toX < x1 && r.at.x > x0;
    if (!crosses) continue;
    const auto reach = [&](float x) { return starts + (x - r.at.x) * side / kLaneChangeSpeed; };
    const float xFrom = r.at.x > x0 && r.at.x < x1 ? 0.0f : reach(side > 0 ? x0 : x1);
    const float xTo = reach(side > 0 ? x1 : x0);
    if (std::max(zFrom, xFrom) <= std::min(zTo, xTo)) return false;
  }
  return true;
}

namespace {
// During a lane change: a second swipe the same way waits for it to end and goes on at
// once, when the lane beyond stays open longer.
Gesture goOnAcross(std::span<const Box> track, const Runner& r, int lane, const LanePlan& here) {
  const auto& lanes = vq::track::kLaneCentres;
  const int side = r.velocity.x > 0 ? 1 : -1;
  const int far = lane + side;
  if (far < 0 || far > 2) return Gesture::none;
  const float remaining = std::abs(lanes[lane] - r.at.x) / kLaneChangeSpeed + kTimeMargin;
  Runner arrived = r;
  arrived.at = {lanes[lane], r.at.y, r.at.z + r.speed * remaining};
  arrived.velocity.x = 0;
  arrived.latency = 0.5f * r.latency;
  if (!clearAcross(track, arrived, lanes[far])) return Gesture::none;
  Runner moving = r;
  moving.changingFor = remaining + arrived.latency + kLaneChangeTime + kTimeMargin;
  if (planLane(track, lanes[far], moving).openFor <= here.openFor + 2.0f) return Gesture::none;
  return side > 0 ? Gesture::right : Gesture::left;
}
}  // namespace

Gesture decide(std::span<const Box> track, const Runner& r) {
  const auto& lanes = vq::track::kLaneCentres;
  const int lane = laneIndexAt(r.at.x, r.velocity.x);
  Runner inLane = r;
  if (std::abs(r.velocity.x) >= 1) inLane.changingFor = std::abs(lanes[lane] - r.at.x) / kLaneChangeSpeed;
  const LanePlan here = planLane(track, lanes[lane], inLane);
  // Due now, or before a swipe would be over.
  if (here.next != Move::none && here.nextIn <= r.latency + 0.25f * r.gesture)
    return here.next == Move::jump ? Gesture::up : Gesture::down;
  if (here.next != Move::none && here.nextIn < r.latency + r.gesture) return Gesture::none;
  if (r.changeQueued) return Gesture::none;
  if (std::abs(r.velocity.x) >= 1) return goOnAcross(track, r, lane, here);

  // Move over to a lane that stays open longer, or as long with fewer jumps and rolls.
  if (here.openFor >= kHorizon && here.moves == 0) return Gesture::none;
  Runner moving = r;
  moving.changingFor = r.latency + kLaneChangeTime + 2 * kTimeMargin;
  // A lane change on a roof hops, and one higher up drops.
  if (r.at.y > kHopFrom && r.at.y < kHopTo) moving.velocity.y = kHopSpeed;
  if (r.at.y >= kHopTo) moving.velocity.y = std::min(r.velocity.y, kDropSpeed);
  Runner grounded = moving;
  grounded.changingFor = 2 * moving.changingFor;
  grounded.feet = kGround;
  grounded.velocity.y = 0;
  grounded.airborneFor = 0;
  int best = lane;
  float bestValue = here.openFor;
  int bestMoves = here.moves;
  for (const int side : {-1, 1}) {
    const int next = lane + side;
    if (next < 0 || next > 2 || !clearAcross(track, r, lanes[next])) continue;
    const LanePlan there = planLane(track, lanes[next], moving);
    float value = there.openFor;
    // The far lane counts when this one stays open long enough to cross it. The character
    // comes to it on the ground: a lane between is no roof to cross on.
    const int far = next + side;
    if (far >= 0 && far <= 2 && there.openFor > r.speed * 0.4f)
      value = std::max(value, planLane(track, lanes[far], grounded).openFor);
    const bool opener = value > bestValue + 2.0f;
    const bool easier = there.openFor >= kHorizon && bestValue >= kHorizon && there.moves < bestMoves;
    if (opener || easier) {
      best = next;
      bestValue = value;
      bestMoves = there.moves;
    }
  }
  if (best == lane) return Gesture::none;
  return best > lane ? Gesture::right : Gesture::left;
}

}  // namespace velquor::autoplay
