// The initial layout: the first 400 units of scenery, the pattern chain and the two
// start patterns.
#include "core/World.h"
#include "track/Makesupway.h"

namespace {
constexpr float kSubStep = 8.0f;
constexpr float kFirstPatternBehind = 1000.0f;
}  // namespace

vq::Routine Makesupway::CheckshowGameOject(int) {
  for (int k = 0; k < 5; ++k) {
    const bool singleSegment = k < 2;
    const int subSteps = singleSegment ? 10 : 2;
    for (int j = 1; j <= subSteps; ++j) {
      co_await vq::wait(0.01f);
      if (!makesupway) continue;
      if (singleSegment) {
        // A segment is laid only from where it is parked, behind the start line.
        vq::SceneObject* map = (k == 0 ? Map1 : Map2).get();
        if (map && map->position().z < 0.0f) {
          map->setPosition(location);
          map->setActive(true);
          traceSegment(k, location.z);
        }
        location = {0.0f, 0.0f, addlocation + kSubStep * static_cast<float>(j)};
      } else {
        if (j == 1) traceSegment(k, location.z);
        if (const vq::SceneObject* piece = makesupwaymap3.get()) {
          ObjectList& slot = k == 2 ? map2 : k == 3 ? map21 : map22;
          slot.push_back(&world().instantiate(*piece, location, object().rotation()));
        }
        location.z = addlocation + kPieceLength * static_cast<float>(j);
      }
    }
    if (k == 0) {
      startRoutine(buildPatternChain(location.z - kFirstPatternBehind));
      co_await vq::wait(0.5f);
    }
    addlocation = location.z;
  }

  co_await vq::wait(3.0f);
  // On a slow first few seconds the chain may still be building; a start pattern taken
  // from a half-built list would leave its other obstacles behind.
  while (!patternsBuilt) co_await vq::nextFrame();
  Enable();
  for (int s = 0; s < 2; ++s) {
    int index;
    do {
      index = world().random().range(0, kStartDrawCount);
    } while (index == lasrandum);
    lasrandum = index;
    if (state().isnewgame) {
      // The tutorial stretch takes the place of the first start pattern.
      if (s == 0) continue;
      distinctplayer += 65.0f;
    }
    RandumMapInThestartGame(kDrawnPatterns[index]);
    distinctplayer += 90.0f;
  }
  startLaid_ = true;
}

void Makesupway::RandumMapInThestartGame(int n) {
  const ObjectList& map = mapemty[n - 1];
  for (size_t i = 0; i < map.size(); ++i) {
    vq::SceneObject* o = map[i].get();
    if (!o) continue;
    o->setActive(true);
    if (i == 0) {
      distinct = glm::distance(o->position(), object().position()) + distinctplayer;
      layFirstObject(*o, n, distinct, true);
    } else {
      o->translate({0.0f, 0.0f, distinct});
    }
  }
}
