#pragma once
// What the rest of the game may use of the menus, the in-run display and the sounds.
#include "ui/SoundState.h"
#include "ui/Soundmanager.h"
#include "ui/UImanager.h"
