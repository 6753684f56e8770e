#pragma once
// The game's week of daily rewards, growing towards its last day, then again from the first.
#include <vector>

#include "core/DailyRewards.h"

std::vector<vq::DailyReward> dailyRewardList();
