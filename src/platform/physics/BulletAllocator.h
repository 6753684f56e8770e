#pragma once
// Bullet's own memory: its broadphase tree nodes and proxies, pair and manifold arrays,
// and whatever else it allocates come from free lists kept by size, so that the steps of
// a running game reuse blocks instead of asking the heap. The broadphase alone frees and
// allocates tree nodes every time a moved collider passes from its static tree to its
// moving one and back.
namespace vq::bullet {

// Routes every Bullet allocation of the process through the free lists; once is enough,
// and it must come before Bullet's first allocation (the physics system does it first
// thing). Under AddressSanitizer Bullet keeps the heap, where the sanitizer can see it.
void useGamePools();

}  // namespace vq::bullet
