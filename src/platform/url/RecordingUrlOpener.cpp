/*
 * Passes each url through openableAddress and appends what it accepts to opened_; a refused url
 * leaves the list unchanged.
 */
#include "platform/url/RecordingUrlOpener.h"

#include "platform/url/DesktopAddress.h"

namespace vq {

bool RecordingUrlOpener::launch(std::string_view url) {
  std::optional<std::string> address = openableAddress(url);
  if (address) opened_.push_back(std::move(*address));
  return address.has_value();
}

}  // namespace vq
