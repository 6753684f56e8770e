#include "harness/AutoplayerPlan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Time.h"
#include "core/TrackGeometry.h"

namespace velquor::autoplay {

namespace {

constexpr float kHalfWidth = tuning::kCapsuleRadius;
// Parts reaching this close to a lane centre are in the way of a character running in it.
constexpr float kInLane = 0.5f;
constexpr float kStandingHeight = tuning::kStandingHeight;
constexpr float kRollingHeight = tuning::kLowHeight;
constexpr Jump kPlainJump{};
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
// A flight already under way comes down on a roof whose edge it passes no lower than this
// under the top (the deadly front ends lower down): a margin above the top would make the
// reading of a hop between two roofs flicker between landing and falling short.
constexpr float kLandingMargin = -0.12f;
// A lane change gets past a part alongside with this margin in time at each end: the
// contact is seen at the physics step, and a side bump costs a stumble.
constexpr float kPassMargin = 0.02f;
// A part whose top is this little above the feet is stood on, not run into.
constexpr float kUnderFoot = 0.12f;
// Solid parts closer than this along the track are one obstacle; roofs closer than kRoofGap
// one path.
constexpr float kMergeGap = 0.3f;
constexpr float kRoofGap = 0.6f;
// The track's ground is at y 0.
constexpr float kGround = 0.0f;
// A flight's flags stay set until the feet fall below this; until then there is no jump
// and no roll.
constexpr float kFlightDownBelow = 3.1f;
// Loot this far ahead, and from this far below the feet to this far above, draws the
// character to its lane; a pick-up counts as this many coins.
constexpr float kLootAhead = 30.0f;
constexpr float kLootBelow = 0.5f, kLootAbove = 4.0f;
constexpr int kPickupWorth = 5;
// Later lane changes are looked at this often, in game seconds.
constexpr float kLaterStep = 0.1f;
// A lane open this far ahead leaves time to change later.
constexpr float kLongEnough = 32.0f;
// A lane change for loot is worth it for at least this many more coins.
constexpr int kLootToChange = 3;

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

constexpr float kNever = std::numeric_limits<float>::infinity();

// A jump from the height lift: where its feet are t seconds after lift-off.
struct Arc {
  float lift;
  Jump jump;

  // When the feet reach the jump's top; never when they turn below it.
  float topTime() const {
    const float rise = jump.top - lift;
    if (rise <= 0) return 0;
    const float disc = jump.speed * jump.speed - 2 * jump.gravity * rise;
    return disc < 0 ? kNever : (jump.speed - std::sqrt(disc)) / jump.gravity;
  }
  float apexTime() const { return std::min(jump.speed / jump.gravity, topTime()); }
  float at(float t) const {
    const float top = topTime();
    if (t <= top) return lift + jump.speed * t - 0.5f * jump.gravity * t * t;
    const float d = t - top;
    return jump.top - 0.5f * jump.topGravity * d * d;
  }
  // The feet are above h from rise to fall; false when they never get there.
  bool above(float h, float& rise, float& fall) const {
    const float disc = jump.speed * jump.speed - 2 * jump.gravity * (h - lift);
    if (disc <= 0 || h >= jump.top) return false;
    rise = (jump.speed - std::sqrt(disc)) / jump.gravity;
    const float top = topTime();
    fall = top == kNever ? (jump.speed + std::sqrt(disc)) / jump.gravity
                         : top + std::sqrt(2 * (jump.top - h) / jump.topGravity);
    return true;
  }
};

// The feet of a character in the air, t seconds from now: level while a flight lasts,
// then falling; a rising jump of the super sneakers stops at its top.
float feetInFlight(const Runner& r, float t) {
  if (t <= r.levelFor) return r.feet;
  t -= r.levelFor;
  if (r.levelFor > 0) return r.feet - 0.5f * r.gravity * t * t;
  const auto unstopped = [&r](float s) {
    if (r.velocity.y > 0) return Arc{r.feet, {r.velocity.y, r.gravity, r.jump.top, r.jump.topGravity}}.at(s);
    return r.feet + r.velocity.y * s - 0.5f * r.gravity * s * s;
  };
  if (r.snapsIn <= 0 || t <= r.snapsIn) return unstopped(t);
  const float fromRest = t - r.snapsIn;
  return unstopped(r.snapsIn) - 0.5f * r.gravity * fromRest * fromRest;
}

bool inFlight(const Runner& r) {
  return r.airborneFor > 0 || std::abs(r.velocity.y) > 0.5f || r.levelFor > 0;
}

// Until a flight's flags let go: the feet below kFlightDownBelow.
float downIn(const Runner& r) {
  if (!r.flying) return 0;
  const float drop = r.feet - kFlightDownBelow;
  if (drop <= 0) return 0;
  const float vy = r.levelFor > 0 ? 0.0f : r.velocity.y;
  return r.levelFor + (vy + std::sqrt(vy * vy + 2 * r.gravity * drop)) / r.gravity;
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
// height; whether a gap can be jumped is the jump's timing to tell. A plain jump's: the
// super sneakers' from a roof floats down from its top, and is not counted on.
float roofJumpReach(const Runner& r) {
  return r.speed * kJumpAirTime;
}

// The paths of the lane the character can be on: the one under it, those it can run up a
// ramp onto, those a jump carries it to from a path before, and the one the flight it is in
// comes down on. A train's roof without a ramp before it is out of reach behind its front.
Few<Path, 32> pathsOf(std::span<const Box> track, float x0, float x1, const Runner& r, float v) {
  Few<Box, 64> tops;
  for (const Box& b : track)
    if ((b.part == Part::ramp || b.part == Part::roof) && overlapsX(b, x0, x1) && b.hi.z > r.at.z - kHalfWidth)
      tops.push(b);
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
                         feetInFlight(r, (p.z0 - kHalfWidth - r.at.z) / v) >= p.top + kLandingMargin;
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
    if (b.part == Part::solid && overlapsX(b, x0, x1) && b.hi.z > r.at.z + r.speed * r.joinsIn - kHalfWidth &&
        b.lo.z < r.at.z + kHorizon)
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

// The earliest a move can follow one that ends `endsIn` from now: a margin and a frame
// after it (the game sees the end only in the frame after), or at once when there is none.
// (A margin counted from now would hold every move that far ahead, and a move is only made
// once it is due within a frame or so of the decision.)
float afterWithMargin(float endsIn, const Runner& r) {
  return endsIn > 0 ? endsIn + kTimeMargin + r.frame : 0.0f;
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

float airTime(const Jump& jump, float liftFeet) {
  const Arc arc{liftFeet, jump};
  const float top = arc.topTime();
  if (top == kNever) return 2 * jump.speed / jump.gravity;
  return top + std::sqrt(2 * std::max(jump.top - liftFeet, 0.0f) / jump.topGravity);
}

void standStill(std::span<Box> track, const Runner& r) {
  const float v = std::max(r.speed, 4.0f);
  for (Box& b : track) {
    if (b.vz >= 0) continue;
    // Still until the character is at `from`, then closing in at the two speeds together.
    const float from = std::max(r.at.z, b.drivesFrom);
    const float shrink = v / (v - b.vz);
    const auto met = [&](float z) { return z <= from ? z : from + (z - from) * shrink; };
    b.lo.z = met(b.lo.z);
    b.hi.z = met(b.hi.z);
    b.vz = 0;
  }
}

LanePlan planLane(std::span<const Box> track, float laneX, const Runner& r) {
  const float x0 = laneX - kInLane;
  const float x1 = laneX + kInLane;
  const float v = std::max(r.speed, 4.0f);
  const Few<Path, 32> paths = pathsOf(track, x0, x1, r, v);
  const Profile profile(paths, r, v);
  const Few<Obstacle, 64> obstacles = obstaclesOf(track, x0, x1, r, paths, profile);

  const float down = downIn(r);
  float jumpFrom = std::max({r.latency, down, afterWithMargin(r.airborneFor, r), afterWithMargin(r.changingFor, r)});
  float rollFrom = std::max({r.latency, down, afterWithMargin(r.rollingFor, r)});
  LanePlan plan;
  plan.openFor = kHorizon;
  for (const Obstacle& o : obstacles) {
    const float front = (o.z0 - kHalfWidth - r.at.z) / v;
    const float back = (o.z1 + kHalfWidth - r.at.z) / v;
    const bool rollsUnder = o.lo - o.feetHigh >= kRollingHeight + kHeightMargin;
    // Passed under the roll it is in, or low in the super sneakers.
    if (rollsUnder && back <= std::max(r.rollingFor, r.lowFor) - kTimeMargin) continue;
    Move move = Move::none;
    float at = 0;
    if (rollsUnder &&
        pickTime(back - (kRollTime - kTimeMargin), front - kTimeMargin, front - 3 * kTimeMargin, rollFrom, at))
      move = Move::roll;
    // A jump starts from where the character stands a jump's rise before the obstacle. The
    // super sneakers' jump while they last, a plain one after.
    // The jump is planned from the higher of where the character stands at the rise's
    // start and at the obstacle's edge (the end of a roof after a ramp), and again from
    // where it stands when the jump is due, until the two agree.
    Arc arc{0, kPlainJump};
    const auto jumpOver = [&](const Jump& jump, float notBefore) {
      float lift = std::max(profile.feetAt(o.z0 - v * jump.speed / jump.gravity), profile.feetAt(o.z0 - kHalfWidth));
      for (int look = 0; look < 2; ++look) {
        arc = {lift, jump};
        float rise, fall;
        if (!arc.above(o.hi + kHeightMargin, rise, fall) ||
            !pickTime(back - fall, front - rise, (front + back) / 2 - arc.apexTime(), std::max(jumpFrom, notBefore),
                      at))
          return false;
        float z = r.at.z + v * at;
        // Still in the air then (a hop that has not come down): the jump waits for the feet
        // to be down, when that is in time.
        while (!profile.standsAt(z)) {
          at += std::max(r.frame, vq::Time::kPhysicsStep);
          if (at > front - rise) return false;
          z = r.at.z + v * at;
        }
        if (std::abs(profile.feetAt(z) - lift) < kUnderFoot) return true;
        lift = profile.feetAt(z);
      }
      return false;
    };
    if (move == Move::none) {
      const float sneakersEnd = r.lowFor > 0 ? r.lowFor + r.frame : 0.0f;
      const bool sneakers = jumpFrom < r.lowFor - r.frame;
      if ((sneakers && jumpOver(r.jump, 0) && at < r.lowFor - r.frame) || jumpOver(kPlainJump, sneakersEnd))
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
      jumpFrom = at + airTime(arc.jump, arc.lift) + kTimeMargin + r.frame;
      rollFrom = std::max(rollFrom, back);
    } else {
      rollFrom = at + kRollTime + kTimeMargin + r.frame;
      jumpFrom = std::max(jumpFrom, back);
    }
  }
  return plan;
}

namespace {
// The feet on the way across in a lane change that sets off `starts` from now, by the
// height the character is at then: a hop from a roof, a drop from higher up (none in a
// flight), or on as it goes from lower down. In the air the physics moves the character a
// step at a time, so that the height it sets off at is that of a moment `shift` off.
class FeetAcross {
 public:
  FeetAcross(const Runner& r, float starts, float shift) : r_(r), starts_(starts) {
    airborne_ = inFlight(r) && r.levelFor <= 0;
    setOff_ = airborne_ ? feetInFlight(r, starts) : r.feet;
    const float height = r.at.y + (airborne_ ? feetInFlight(r, std::max(starts + shift, 0.0f)) : r.feet) - r.feet;
    hops_ = height > kHopFrom && height < kHopTo;
    rise_ = airborne_ ? r.velocity.y - r.gravity * starts : 0.0f;
    if (hops_) rise_ = kHopSpeed;
    if (height >= kHopTo) rise_ = r.flying ? 0.0f : kDropSpeed;
    moves_ = r.levelFor <= 0 && (airborne_ || rise_ != 0);
  }
  float at(float t) const {
    if (!moves_) return r_.feet;
    if (t <= starts_) return airborne_ ? feetInFlight(r_, t) : r_.feet;
    const float s = t - starts_;
    // A hop comes back down on the roofs it set off from.
    return std::max(setOff_ + rise_ * s - 0.5f * r_.gravity * s * s, hops_ ? setOff_ : kGround);
  }

 private:
  const Runner& r_;
  float starts_;
  bool airborne_ = false, hops_ = false, moves_ = false;
  float setOff_ = 0, rise_ = 0;
};
}  // namespace

bool clearAcross(std::span<const Box> track, const Runner& r, float toX) {
  const float v = std::max(r.speed, 4.0f);
  const float side = toX > r.at.x ? 1.0f : -1.0f;
  // The change waits a frame after the swipe is read before it sets off.
  const float starts = 1.5f * r.latency;
  const float ends = starts + std::abs(toX - r.at.x) / kLaneChangeSpeed + kTimeMargin;
  const float height = std::max(r.lowFor, r.rollingFor) > ends ? kRollingHeight : kStandingHeight;
  // In the air the change must be clear whichever way the physics step decides its height.
  const std::array<FeetAcross, 3> ways{FeetAcross(r, starts, 0), FeetAcross(r, starts, vq::Time::kPhysicsStep),
                                       FeetAcross(r, starts, -vq::Time::kPhysicsStep)};
  const size_t wayCount = inFlight(r) && r.levelFor <= 0 ? ways.size() : 1;
  for (const Box& b : track) {
    if (b.part == Part::coin || b.part == Part::pickup) continue;
    // While the character's length is level with the part (a lane change also steps
    // forward) ...
    const float zFrom = (b.lo.z - kHalfWidth - tuning::kStepForward - r.at.z) / v - kPassMargin;
    const float zTo = (b.hi.z + kHalfWidth - r.at.z) / v + kPassMargin;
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
    const float from = std::max({zFrom, xFrom, 0.0f});
    const float to = std::min(zTo, xTo);
    if (from > to) continue;
    // A roof no higher than the feet as they come over its edge is stepped onto; anything
    // else at body height on the way across is hit. (What comes after the change is the
    // lane's.)
    const float underFoot = b.part == Part::roof ? 0.05f : kUnderFoot;
    for (size_t way = 0; way < wayCount; ++way) {
      const float feetFrom = ways[way].at(from);
      const float feetTo = b.part == Part::roof ? feetFrom : ways[way].at(std::min(to, ends));
      if (b.hi.y > std::min(feetFrom, feetTo) + underFoot && b.lo.y < std::max(feetFrom, feetTo) + height) return false;
    }
  }
  return true;
}

namespace {
// The loot ahead in a lane, within the reach of the character's run and jumps.
int lootIn(std::span<const Box> loot, float laneX, const Runner& r) {
  int worth = 0;
  for (const Box& b : loot) {
    if (!overlapsX(b, laneX - kInLane, laneX + kInLane) || b.lo.z < r.at.z || b.lo.z > r.at.z + kLootAhead) continue;
    if (b.hi.y < r.feet - kLootBelow || b.lo.y > r.feet + kLootAbove) continue;
    worth += b.part == Part::pickup ? kPickupWorth : 1;
  }
  return worth;
}

// How far, counted from now, the lane `far` stays open when the character goes on into it
// from the lane `between` at once, setting off from there in `setsOff`: the second change
// must get clear of what comes along the lane between, and the far lane is planned from
// where the character arrives in it. None when the second change cannot be made.
float openBeyond(std::span<const Box> track, const Runner& r, int between, int far, float setsOff) {
  const auto& lanes = vq::track::kLaneCentres;
  // A swipe queued during a lane change begins a frame after that one ends.
  // It comes onto that lane's centre where the snap stops its rise or fall, a margin before
  // it sets off.
  Runner there = r;
  const float snaps = std::max(setsOff - kTimeMargin, 0.0f);
  there.feet = inFlight(r) ? std::max(feetInFlight(r, snaps), kGround) : r.feet;
  there.at = {lanes[between], r.at.y + there.feet - r.feet, r.at.z + r.speed * setsOff};
  there.velocity = {0, 0};
  there.snapsIn = 0;
  there.latency = 0.5f * r.latency;
  if (!clearAcross(track, there, lanes[far])) return 0;
  const float arrives = setsOff + 1.5f * there.latency + kLaneChangeTime + kTimeMargin;
  Runner arrived = there;
  arrived.at = {lanes[far], r.at.y, r.at.z + r.speed * arrives + tuning::kStepForward};
  arrived.latency = r.latency;
  arrived.changingFor = 0;
  return std::min(kHorizon, r.speed * arrives + planLane(track, lanes[far], arrived).openFor);
}

// How far, counted from now, the character stays clear when it keeps to the lane `from`
// (open for `openFor`) and leaves it for the lane `to` beside it at the best moment from
// `earliest` on: a lane may close ahead while the one beside opens only later.
float openLeavingLater(std::span<const Box> track, const Runner& r, int from, int to, float openFor, float earliest) {
  float best = 0;
  for (float setsOff = earliest; best < kHorizon && r.speed * (setsOff + kLaneChangeTime) < openFor;
       setsOff += kLaterStep)
    best = std::max(best, openBeyond(track, r, from, to, setsOff));
  return best;
}

// During a lane change: a second swipe the same way waits for it to end and goes on at
// once, when the lane beyond stays open longer.
Gesture goOnAcross(std::span<const Box> track, const Runner& r, int lane, const LanePlan& here) {
  const int side = r.velocity.x > 0 ? 1 : -1;
  const int far = lane + side;
  if (far < 0 || far > 2) return Gesture::none;
  const float remaining = std::abs(vq::track::kLaneCentres[lane] - r.at.x) / kLaneChangeSpeed + kTimeMargin;
  if (openBeyond(track, r, lane, far, remaining) <= here.openFor + 2.0f) return Gesture::none;
  return side > 0 ? Gesture::right : Gesture::left;
}
}  // namespace

namespace {
// The lane beside to change to: one that stays open longer, or as long with fewer jumps
// and rolls (unless only an opener will do), or as long and as easy with more loot (by
// `worth`, the loot of each lane). `openFor` is how far the lane kept or taken stays open.
Gesture changeLane(std::span<const Box> track, const Runner& r, int lane, const LanePlan& here,
                   const std::array<int, 3>& worth, bool onlyOpener, float& openFor) {
  const auto& lanes = vq::track::kLaneCentres;
  // The change steps the character forward as it sets off.
  Runner moving = r;
  moving.at.z += tuning::kStepForward;
  moving.changingFor = r.latency + kLaneChangeTime + 2 * kTimeMargin;
  // What comes along the lane beside before the character is in it is for clearAcross.
  moving.joinsIn = 1.5f * r.latency + (vq::track::kLaneWidth - kInLane - kHalfWidth) / kLaneChangeSpeed;
  // (clearAcross looks at the whole way across.)
  // A lane change on a roof hops, one higher up drops, and one in a flight keeps its height,
  // by the height the character is at when the change sets off: one falling off a roof's
  // end may be below a hop's by then. The physics moves it a step at a time, so in the air
  // that height is known only to a step either way; when the step decides, the lane must
  // be open both ways.
  const float setsOff = 1.5f * r.latency;
  const auto heightAt = [&r](float t) { return inFlight(r) ? r.at.y + feetInFlight(r, t) - r.feet : r.at.y; };
  // The hop or drop is taken to begin now and to last a change's time: as high as it goes,
  // and down no later than it comes.
  const auto setOff = [&r](Runner& runner, float height) {
    if (height > kHopFrom && height < kHopTo) runner.velocity.y = kHopSpeed;
    if (height >= kHopTo) runner.velocity.y = r.flying ? 0.0f : kDropSpeed;
    runner.snapsIn = kLaneChangeTime;
  };
  const float heightThen = heightAt(setsOff);
  const bool hops = heightThen > kHopFrom && heightThen < kHopTo;
  Runner otherwise = moving;
  setOff(moving, heightThen);
  setOff(otherwise, heightAt(setsOff + vq::Time::kPhysicsStep));
  if (otherwise.velocity.y == moving.velocity.y)
    setOff(otherwise, heightAt(std::max(setsOff - vq::Time::kPhysicsStep, 0.0f)));
  const bool undecided = otherwise.velocity.y != moving.velocity.y;
  // On to the far lane from where it comes into the lane beside: on the roofs there, or
  // falling to the ground where there are none.
  Runner beyond = moving;
  beyond.joinsIn = 0;
  int best = lane;
  float bestValue = here.openFor;
  int bestMoves = here.moves;
  int bestWorth = worth[lane];
  // How far it stays clear keeping to its lane and leaving it later, worked out when a
  // lane change is in question.
  float stay = -1;
  const auto staying = [&] {
    if (stay < 0) {
      stay = here.openFor;
      for (const int side : {-1, 1})
        if (here.openFor < kHorizon && lane + side >= 0 && lane + side <= 2)
          stay = std::max(stay, openLeavingLater(track, r, lane, lane + side, here.openFor, kLaterStep));
    }
    return stay;
  };
  for (const int side : {-1, 1}) {
    const int next = lane + side;
    if (next < 0 || next > 2 || !clearAcross(track, r, lanes[next])) continue;
    LanePlan there = planLane(track, lanes[next], moving);
    if (undecided) {
      const LanePlan other = planLane(track, lanes[next], otherwise);
      there.openFor = std::min(there.openFor, other.openFor);
      there.moves = std::max(there.moves, other.moves);
    }
    float value = there.openFor;
    // The far lane counts when this one is open until the character is in it.
    const int far = next + side;
    const float inNext = 1.5f * r.latency + kLaneChangeTime + kTimeMargin;
    if (far >= 0 && far <= 2 && there.openFor < kHorizon && there.openFor > r.speed * inNext)
      value = std::max(value, openLeavingLater(track, beyond, next, far, there.openFor, inNext));
    const bool bothOpen = there.openFor >= kHorizon && bestValue >= kHorizon;
    // On a roof a lane open for long enough is kept unless the other is as easy: the lane
    // change would hop, and a hop holds back the next jump.
    // Nor is a lane left for one worse than leaving it later.
    const bool opener = value > bestValue + 2.0f && (!hops || bestValue < kLongEnough || there.moves <= bestMoves) &&
                        value + 2.0f >= staying();
    const bool easier = !onlyOpener && bothOpen && there.moves < bestMoves;
    const bool lootier =
        !onlyOpener && bothOpen && there.moves <= bestMoves && worth[next] >= bestWorth + kLootToChange;
    if (opener || easier || lootier) {
      best = next;
      bestValue = value;
      bestMoves = there.moves;
      bestWorth = worth[next];
    }
  }
  openFor = bestValue;
  if (best == lane) return Gesture::none;
  return best > lane ? Gesture::right : Gesture::left;
}
}  // namespace

Choice choose(std::span<const Box> track, const Runner& r, std::span<const Box> loot) {
  const auto& lanes = vq::track::kLaneCentres;
  const int lane = laneIndexAt(r.at.x, r.velocity.x);
  const bool changing = std::abs(r.velocity.x) >= 1;
  Runner inLane = r;
  if (changing) {
    const float left = std::abs(lanes[lane] - r.at.x);
    inLane.changingFor = left / kLaneChangeSpeed;
    inLane.snapsIn = inLane.changingFor;
    inLane.joinsIn = std::max(left - kInLane - kHalfWidth, 0.0f) / kLaneChangeSpeed;
  }
  const LanePlan here = planLane(track, lanes[lane], inLane);
  Choice choice{Gesture::none, here.openFor};
  // A move due now, or before a swipe would be over, is made, unless the lane closes ahead
  // and one that stays open longer can be had at once.
  const bool due = here.next != Move::none && here.nextIn <= r.latency + 0.25f * r.gesture;
  if (due || (here.next != Move::none && here.nextIn < r.latency + r.gesture)) {
    if (here.openFor < kHorizon && !r.changeQueued) {
      choice.gesture =
          changing ? goOnAcross(track, r, lane, here) : changeLane(track, r, lane, here, {}, true, choice.openFor);
      if (choice.gesture != Gesture::none) return choice;
    }
    if (due) choice.gesture = here.next == Move::jump ? Gesture::up : Gesture::down;
    return choice;
  }
  if (r.changeQueued) return choice;
  if (changing) {
    choice.gesture = goOnAcross(track, r, lane, here);
    return choice;
  }

  // Move over to a lane that stays open longer, or as long with fewer jumps and rolls, or
  // as long and as easy with more loot.
  const bool open = here.openFor >= kHorizon;
  std::array<int, 3> worth{};
  bool richer = false;
  // Only from the ground or a level flight: a lane change on a roof hops.
  const bool steady = r.levelFor > 0 || (!inFlight(r) && r.feet < kGround + kUnderFoot);
  if (open && steady && !loot.empty()) {
    for (int i = 0; i < 3; ++i) worth[i] = lootIn(loot, lanes[i], r);
    for (const int side : {-1, 1})
      richer |= lane + side >= 0 && lane + side <= 2 && worth[lane + side] >= worth[lane] + kLootToChange;
  }
  if (open && here.moves == 0 && !richer) return choice;
  choice.gesture = changeLane(track, r, lane, here, worth, false, choice.openFor);
  return choice;
}

}  // namespace velquor::autoplay
