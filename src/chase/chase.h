#pragma once
// What the rest of the game may use of the chaser and the camera rig.
#include "chase/Camerafolow.h"
#include "chase/ChaseState.h"
#include "chase/IkEmty.h"
#include "chase/Perencamera.h"
#include "chase/TagetLockAT.h"
#include "chase/checkposisonplayer.h"
#include "chase/emty.h"
#include "chase/folow.h"
