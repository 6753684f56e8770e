#include "app/GameTrace.h"

#include "core/Animator.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "run/Manageritem.h"
#include "run/Playermuving.h"
#include "ui/UImanager.h"

namespace {
using Json = vq::Trace::Json;

Json vector(vq::Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

void writeGameState(Json& line) {
  const Playermuving* player = Playermuving::player;
  line["isplay"] = Playermuving::isplay;
  line["speed"] = Playermuving::speedmuving;
  line["pos"] = player ? vector(player->object().position()) : Json();
  line["vel"] = player && player->rb ? vector(player->rb->velocity()) : Json();
  line["score"] = UImanager::coinmuving;
  line["coins"] = UImanager::coin;
  line["flags"] = {{"giay", Manageritem::giay},       {"x2coin", Manageritem::x2coin},
                   {"hutcoin", Manageritem::hutcoin}, {"baycoin", Manageritem::baycoin},
                   {"van", Manageritem::van},         {"baylongcoin", Manageritem::baylongcoin},
                   {"box", Manageritem::box},         {"usingbayitembuy", Manageritem::usingbayitembuy}};
  Json anim = Json::array();
  if (player && player->animationPlayer)
    for (const vq::Animator::Parameter& p : player->animationPlayer->parameters())
      if (p.value) anim.push_back(p.name);
  line["anim"] = std::move(anim);
}
}  // namespace

void installGameTrace(vq::Trace& trace) {
  trace.setFrameWriter(writeGameState);
}
