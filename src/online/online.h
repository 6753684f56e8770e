#pragma once
// What the rest of the game may use of the remote configuration and the advertisements.
#include "online/ConfigAddresses.h"
#include "online/GetmyJson.h"
#include "online/btngdbrpopup.h"
