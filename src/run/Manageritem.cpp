/*
 * Clears seven flags in the shared RunState and nothing else; hiding the matching equipment is
 * left to Playermuving::ExitAllItem.
 */
#include "run/Manageritem.h"

#include "core/World.h"
#include "run/RunState.h"

void Manageritem::onCreate() {
  DeleteAllItemWendie();
}

void Manageritem::DeleteAllItemWendie() {
  RunState& run = world().context<RunState>();
  run.giay = run.x2coin = run.hutcoin = run.baycoin = run.van = run.baylongcoin = run.usingbayitembuy = false;
}
