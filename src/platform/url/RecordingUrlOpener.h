#pragma once
// An opener that opens nothing and keeps what it would have handed to the desktop, with the
// same refusals: for tests and headless runs.
#include <string>
#include <vector>

#include "core/UrlOpener.h"

namespace vq {

class RecordingUrlOpener : public UrlOpener {
 public:
  // The desktop addresses, in the order they were asked for.
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool launch(std::string_view url) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace vq
