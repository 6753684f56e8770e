/*
 * Checks an address, then spawns the program with it and remembers the child's process id until it
 * has been collected.
 */
#include "platform/url/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "core/Log.h"
#include "platform/url/DesktopAddress.h"

extern char** environ;

namespace vq {

XdgUrlOpener::~XdgUrlOpener() {
  collectFinished();
}

void XdgUrlOpener::collectFinished() {
  // With WNOHANG, 0 means still running; a collected child or an error drops the entry.
  std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

bool XdgUrlOpener::launch(std::string_view url) {
  collectFinished();
  std::optional<std::string> address = openableAddress(url);
  if (!address) return false;
  std::string program = program_;
  char* argv[] = {program.data(), address->data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself rather than setting errno.
  if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    log("Cannot start ", program_, ": ", std::strerror(error));
    return false;
  }
  children_.push_back(child);
  lastChild_ = child;
  return true;
}

}  // namespace vq
