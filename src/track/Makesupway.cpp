#include "track/Makesupway.h"

#include <array>
#include <span>

#include "core/PreferenceStore.h"
#include "core/Trace.h"
#include "core/World.h"
#include "run/run.h"
#include "track/Shipmuving.h"

namespace {

constexpr int kSlotCount = 8;
constexpr float kThresholdStep = 80.0f;
// How far behind the character a slot's far end must lie before the slot is moved: the
// camera looks on from a few units behind.
constexpr float kRecycleMargin = 5.0f;
// A pattern laid by the recycling lands this far beyond the new threshold.
constexpr float kPatternLead = 16.0f;

}  // namespace

void Makesupway::onStart() {
  Getthac();
  startRoutine(CheckshowGameOject(0));
  valueofmap = 0;
  TrackState& track = state();
  track.checkshowx = 100.0f;
  AlowlcreatecoinforFly = true;
  // Room for every coin and pick-up that lies on the track at once, so that laying them
  // in a run allocates nothing.
  ManagerAllcoin.reserve(kCoinRoom);
  ManagerAllitem.reserve(kPickupRoom);
  fillCoinPool();
  vq::PreferenceStore* prefs = world().services().prefs;
  track.isnewgame = prefs && !prefs->hasKey("hd");
  if (track.isnewgame && MapHowToPlay) MapHowToPlay->setActive(true);
}

void Makesupway::onFrame() {
  vq::SceneObject* runner = character();
  if (!runner) return;
  checkshow = runner->position().z;
  float& checkshowx = state().checkshowx;
  if (checkshow >= checkshowx) {
    checkshowx += kThresholdStep;
    startRoutine(randumallmap(0));
  }
}

vq::Routine Makesupway::randumallmap(int) {
  const int slot = valueofmap;
  const std::span<const vq::ObjectRef> pieces = slotObjects(slot);
  const bool pairOfPieces = slot >= 2 && slot <= 4;
  const float pieceLength = slot < 2 ? kLongSegmentLength : pairOfPieces ? kPieceLength : kSegmentLength;
  const vq::SceneObject* first = pieces.empty() ? nullptr : pieces.front().get();
  // A slot is taken from behind the character only once all of it lies behind; until then
  // the cycle waits for it at the next threshold, so that no scenery is ever taken from
  // around the character or ahead of it.
  const bool behind =
      first && first->position().z + pieceLength * static_cast<float>(pieces.size()) < checkshow - kRecycleMargin;
  if (behind) {
    traceSegment(slot, location.z);
    for (const vq::ObjectRef& ref : pieces) {
      if (vq::SceneObject* piece = ref.get()) {
        piece->setPosition({0.0f, 0.0f, location.z});
        piece->setActive(true);
      }
      if (pairOfPieces) co_await vq::wait(0.01f);
      location.z += pieceLength;
    }
    if (slot == 7) Getthac();
  }
  if (behind || !first) valueofmap = (valueofmap + 1) % kSlotCount;
  randumtheemty();
}

std::span<const vq::ObjectRef> Makesupway::slotObjects(int slot) const {
  switch (slot) {
    case 0:
      return {&Map1, 1};
    case 1:
      return {&Map2, 1};
    case 2:
      return map2;
    case 3:
      return map21;
    case 4:
      return map22;
    case 5:
      return {&Map6hamcho, 1};
    case 6:
      return {&Map5, 1};
    default:
      return {&Map4, 1};
  }
}

void Makesupway::randumtheemty() {
  if (vq::SceneObject* quiet = Map4.get()) {
    const float z = quiet->position().z;
    if (z - 120.0f < checkshow && checkshow < z + 10.0f) return;
  }
  if (world().context<RunState>().baylongcoin) {
    vq::SceneObject* trailEnd = coinend.get();
    vq::SceneObject* runner = character();
    if (trailEnd && runner && trailEnd->position().z - 120.0f > runner->position().z) return;
  }
  if (!call) return;
  call = false;
  startRoutine(whatcallbackmap());
  int index;
  do {
    index = world().random().range(0, static_cast<int>(kDrawnPatterns.size()));
  } while (index == lasrandum);
  lasrandum = index;
  startRoutine(Randummap(kDrawnPatterns[index]));
}

vq::Routine Makesupway::Randummap(int n) {
  const ObjectList& list = mapemty[n - 1];
  const TrackState& track = state();
  for (size_t i = 0; i < list.size(); ++i) {
    co_await vq::nextFrame();
    vq::SceneObject* o = list[i].get();
    if (!o) continue;
    o->setActive(true);
    // A pattern can come back after only one other, while the character is still among the
    // trains it drove last time: they start again from their anchors.
    if (auto* train = o->get<Shipmuving>()) train->backOnAnchor();
    if (i == 0) {
      DistanceTranslate = glm::distance(o->position(), vq::Vec3(0.0f, 0.0f, track.checkshowx + kPatternLead));
      // No coins are laid under a long flight's trail.
      layFirstObject(*o, n, DistanceTranslate * track.backtobehigh, !world().context<RunState>().baylongcoin);
    } else {
      o->translate({0.0f, 0.0f, DistanceTranslate * track.backtobehigh});
    }
  }
}

void Makesupway::layFirstObject(vq::SceneObject& first, int n, float distance, bool withCoins) {
  first.translate({0.0f, 0.0f, distance});
  if (auto* t = world().trace()) t->event({{"ev", "pattern"}, {"n", n}, {"z", first.position().z}});
  if (withCoins) startRoutine(Createcoinformap(n, first.position().z));
}

vq::Routine Makesupway::whatcallbackmap() {
  co_await vq::wait(0.5f);
  call = true;
}

void Makesupway::Getthac() {
  const int shown = world().random().range(0, 3);
  const std::array<vq::SceneObject*, 3> dressings{tha1.get(), th2.get(), th3.get()};
  for (int i = 0; i < 3; ++i)
    if (dressings[i]) dressings[i]->setActive(i == shown);
}

void Makesupway::Enable() {
  for (const vq::ObjectRef& ref : allemty)
    if (vq::SceneObject* o = ref.get()) o->setActive(false);
}

void Makesupway::Addallitem(const ObjectList& map) {
  allemty.insert(allemty.end(), map.begin(), map.end());
}

vq::SceneObject* Makesupway::character() const {
  Playermuving* player = world().instance<Playermuving>();
  return player ? &player->object() : nullptr;
}

TrackState& Makesupway::state() const {
  return world().context<TrackState>();
}

void Makesupway::traceSegment(int slot, float z) {
  if (auto* t = world().trace()) t->event({{"ev", "segment"}, {"slot", slot}, {"z", z}});
}
