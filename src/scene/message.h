#pragma once
// The online controller's message panel, over every other panel, and the scene objects its
// advertisement policy writes to.
namespace vq {
class World;
}

// Builds the controller and its hidden message panel.
void buildMessage(vq::World& world);
// Hands the controller the in-run display it moves for the top banner, the shop's
// earn-coins page and the showroom's buy button; once those are built.
void bindAdvertisements(vq::World& world);
