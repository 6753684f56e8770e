#pragma once
// The daily-rewards panel of the scene "mainlv", over the main menu: the cycle's days with
// their rewards, the claim button and the close button.
namespace vq {
class World;
}

class UImanager;

void buildDailyRewards(vq::World& world, UImanager& menus);
