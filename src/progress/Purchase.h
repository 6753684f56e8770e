#pragma once
// Buying with coins, for the shop, the showroom, the mystery box and the rewards.
#include <functional>
#include <string_view>

class managerdata;

// Spends `price` coins on `item` and gives what `grant` writes through the setters of
// `data`, saved as one: after a crash or a failed save the player has paid and got it, or
// neither. Refuses, writing nothing, when the coins are fewer than the price or the price
// is below 0. Every attempt is a "buy" event of the trace, whether it bought or not.
bool buy(managerdata& data, std::string_view item, int price, const std::function<void()>& grant);
