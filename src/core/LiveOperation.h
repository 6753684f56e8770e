#pragma once
// Operations of components found by their type's name, for callers that know the name
// only (a script's "call", a button bound to a component another part of the game adds).
#include <string_view>

namespace vq {

class Component;
class World;

// The live component of that type: the first one on an active object, in the scene's
// order, that is enabled; null when there is none.
Component* findLive(const World& world, std::string_view typeName);

}  // namespace vq
