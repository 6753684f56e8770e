#pragma once
// Faults of one component: a callback or routine that throws is reported in one log line
// naming the component's type and the operation, and the game goes on.
#include <exception>
#include <string>
#include <string_view>

namespace vq {

class Component;

// The component's C++ type as written in code, e.g. "Playermuving".
std::string typeName(const Component& c);

// Logs "Exception in Playermuving.FixJump: <what>".
void reportFault(const Component& c, std::string_view operation, const std::exception_ptr& error);

}  // namespace vq
