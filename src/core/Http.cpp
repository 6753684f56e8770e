/*
 * Writes a request's outcome to the trace, if one is set.
 */
#include "core/Http.h"

#include "core/Trace.h"

namespace vq {

void Http::traceEnd(const std::string& url, bool ok, int status) const {
  if (trace_) trace_->event({{"ev", "http"}, {"url", url}, {"ok", ok}, {"status", status}});
}

}  // namespace vq
