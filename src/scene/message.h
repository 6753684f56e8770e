#pragma once
// The online controller's message panel, over every other panel.
namespace vq {
class World;
}

// Builds the controller and its hidden message panel.
void buildMessage(vq::World& world);
