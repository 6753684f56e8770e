#pragma once
// The character and the in-run display in a world with physics and an in-memory store, in
// a run in progress as the start sequence leaves it, at time scale 1 throughout.
#include <cmath>
#include <functional>

#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/camerarig.h"
#include "scene/character.h"
#include "scene/hud.h"
#include "support/PhysicsWorld.h"
#include "support/RunStart.h"
#include "ui/UImanager.h"

namespace testsupport {

// `stock` sets the store's content before the run starts.
class HudScene {
 public:
  using Power = UImanager::Power;

  explicit HudScene(const std::function<void(managerdata&)>& stock = {}) {
    w.world.services().prefs = &store;
    w.world.addScene("hud", [](vq::World& scene) {
      scene.create("managerdata").add<managerdata>();
      buildHud(scene, scene.create("UImanager").add<UImanager>());
      buildCharacter(scene);
      buildCameraRig(scene);
    });
    w.world.loadSceneNow("hud");
    if (stock) stock(*world().instance<managerdata>());
    startRunNow(world());
    frames(1);
    // The score grows as the character runs; the bars are timed at time scale 1.
    run().coinforuplv = 1 << 30;
  }

  vq::World& world() { return w.world; }
  RunState& run() { return world().context<RunState>(); }
  UImanager& menus() { return *world().instance<UImanager>(); }
  managerdata& data() { return *world().instance<managerdata>(); }
  void frames(int count) { w.frames(count); }
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }

  // Starts a power's timer as the pick-ups do.
  void start(Power power) {
    UImanager& m = menus();
    switch (power) {
      case Power::van:
        m.startRoutine(m.delayslideritem(40, "van"));
        break;
      case Power::hutcoin:
        m.startRoutine(m.delayslideritemhut(0));
        break;
      case Power::x2coin:
        m.startRoutine(m.delayslideritemx2(0));
        break;
      case Power::giay:
        m.startRoutine(m.delayslideritemgiay(0));
        break;
      case Power::baylongcoin:
        m.startRoutine(m.delayslideritembay(50));
        break;
    }
  }
  bool flag(Power power) {
    const RunState& r = run();
    switch (power) {
      case Power::van:
        return r.van;
      case Power::hutcoin:
        return r.hutcoin;
      case Power::x2coin:
        return r.x2coin;
      case Power::giay:
        return r.giay;
      case Power::baylongcoin:
        return r.baylongcoin;
    }
    return false;
  }
  bool barShows(Power power) {
    constexpr vq::ObjectRef UImanager::*kPanels[] = {&UImanager::panelslidervan, &UImanager::panelsliderhut,
                                                     &UImanager::panelsliderx2, &UImanager::panelslidergiay,
                                                     &UImanager::panelsliderbay};
    const vq::SceneObject* panel = (menus().*kPanels[static_cast<int>(power)]).get();
    return panel && panel->activeSelf();
  }

  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
};

}  // namespace testsupport
