#pragma once
// What the rest of the game may use of the track builder.
#include "track/Makesupway.h"
#include "track/TrackState.h"
#include "track/goodCPU.h"
#include "track/mapitro.h"
