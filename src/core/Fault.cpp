/*
 * Turns a caught exception into one log line that names the component's dynamic type; anything not
 * derived from std::exception is logged without a message.
 */
#include "core/Fault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "core/Component.h"
#include "core/Log.h"

namespace vq {

std::string typeName(const Component& c) {
  int status = 0;
  // The demangled name is malloc'd, so it is copied and then freed; if demangling fails, the raw
  // name stands in.
  char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(c).name();
  std::free(demangled);
  return name;
}

void reportFault(const Component& c, std::string_view operation, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log("Exception in ", typeName(c), ".", operation, ": ", e.what());
  } catch (...) {
    log("Exception in ", typeName(c), ".", operation);
  }
}

}  // namespace vq
