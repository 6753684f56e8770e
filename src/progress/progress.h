#pragma once
// What the rest of the game may use of the player's saved progress.
#include "progress/Purchase.h"
#include "progress/managerdata.h"
