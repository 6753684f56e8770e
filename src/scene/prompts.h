#pragma once
// The prompts of the scene "mainlv", over the menus and the results: the consent panel and
// its privacy panel, the rate prompt, the update notice and the promoted-app panel; and the
// settings' buttons that open the consent panel and the rate prompt.
namespace vq {
class World;
}

class UImanager;

// After the menus, the settings and the online controller are built.
void buildPrompts(vq::World& world, UImanager& menus);
