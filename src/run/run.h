#pragma once
// What the rest of the game may use of the run: its shared state, the character, the
// power flags' keeper, the track's tags, the character's tuning and the start of a run
// without the menus.
#include "run/Manageritem.h"
#include "run/Playermuving.h"
#include "run/RunState.h"
#include "run/Skipmenu.h"
#include "run/Tags.h"
#include "run/Tuning.h"
