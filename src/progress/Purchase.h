#pragma once
// Buying with coins, for the shop, the mystery box and the rewards.
#include <functional>

class managerdata;

// Spends `price` coins and gives what `grant` writes through the setters of `data`, saved
// as one: after a crash or a failed save the player has paid and got it, or neither.
// Refuses, writing nothing, when the coins are fewer than the price or the price is below 0.
bool buy(managerdata& data, int price, const std::function<void()>& grant);
