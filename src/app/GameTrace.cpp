#include "app/GameTrace.h"

#include <array>
#include <cmath>
#include <iterator>

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "core/World.h"
#include "run/run.h"
#include "ui/ui.h"

namespace {
using Json = vq::Trace::Json;

Json vector(vq::Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

// The seconds of game time left on each running power bar, to a tenth, by flag name.
Json timers(vq::World& world) {
  Json left = Json::object();
  const UImanager* menus = world.instance<UImanager>();
  if (!menus) return left;
  for (int i = 0; i < UImanager::kPowers; ++i) {
    const auto power = static_cast<UImanager::Power>(i);
    const float seconds = menus->secondsLeft(power);
    if (seconds >= 0) left[UImanager::flagName(power)] = std::round(seconds * 10.0) / 10.0;
  }
  return left;
}

// The camera's place and the point it turns towards; null without the camera.
Json camera(vq::World& world) {
  const Camerafolow* eye = world.instance<Camerafolow>();
  if (!eye) return Json();
  const vq::SceneObject* look = eye->tagetlockat.get();
  return {{"pos", vector(eye->object().position())}, {"look", look ? vector(look->position()) : Json()}};
}

// Where the chaser is, whether it shows and its stumble count; null without one.
Json chaser(vq::World& world) {
  const emty* chaser = world.instance<emty>();
  if (!chaser) return Json();
  const vq::SceneObject* model = chaser->con.get();
  return {{"pos", vector(chaser->object().position())},
          {"shown", model && model->activeInHierarchy()},
          {"die", world.context<ChaseState>().emty.die}};
}

// The top-level panels that show, in their fixed order; each one that opened or closed since
// the last traced frame is also an event.
class PanelWatch {
 public:
  void write(vq::World& world, vq::Trace& trace, Json& line) {
    Json names = Json::array();
    for (size_t i = 0; i < std::size(UImanager::kTopPanels); ++i) {
      const std::string_view name = UImanager::kTopPanels[i];
      const vq::SceneObject* panel = world.find(name);
      const bool on = panel && panel->activeInHierarchy();
      if (on) names.push_back(name);
      if (on != shown_[i]) trace.event({{"ev", "panel"}, {"name", name}, {"shown", on}});
      shown_[i] = on;
    }
    line["ui"] = std::move(names);
  }

 private:
  std::array<bool, std::size(UImanager::kTopPanels)> shown_{};
};

void writeGameState(vq::World& world, Json& line) {
  const RunState& run = world.context<RunState>();
  const Playermuving* player = world.instance<Playermuving>();
  line["isplay"] = run.isplay;
  line["speed"] = run.speedmuving;
  line["pos"] = player ? vector(player->object().position()) : Json();
  line["vel"] = player && player->rb ? vector(player->rb->velocity()) : Json();
  line["score"] = run.coinmuving;
  line["coins"] = run.coin;
  line["flags"] = {{"giay", run.giay},       {"x2coin", run.x2coin},
                   {"hutcoin", run.hutcoin}, {"baycoin", run.baycoin},
                   {"van", run.van},         {"baylongcoin", run.baylongcoin},
                   {"box", run.box},         {"usingbayitembuy", run.usingbayitembuy}};
  line["timers"] = timers(world);
  line["chaser"] = chaser(world);
  line["cam"] = camera(world);
  Json anim = Json::array();
  if (const vq::Animator* animator = player ? player->animationPlayer.get() : nullptr)
    for (const vq::Animator::Parameter& p : animator->parameters())
      if (p.value) anim.push_back(p.name);
  line["anim"] = std::move(anim);
}
}  // namespace

void installGameTrace(vq::Trace& trace, vq::World& world) {
  trace.setFrameWriter([&world, &trace, panels = PanelWatch()](Json& line) mutable {
    writeGameState(world, line);
    panels.write(world, trace, line);
  });
}
