/*
 * Hands the address to launch and traces the outcome, failures included.
 */
#include "core/UrlOpener.h"

#include "core/Trace.h"

namespace vq {

bool UrlOpener::open(std::string_view url) {
  const bool ok = launch(url);
  if (trace_) trace_->event({{"ev", "openurl"}, {"url", url}, {"ok", ok}});
  return ok;
}

}  // namespace vq
