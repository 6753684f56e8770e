// Any bytes as a banner document: read or refused, never a crash, and a refused one leaves
// the list as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "online/mbannersdtatajson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  std::vector<mbannersdtatajson> list(2);
  list[0].title_banner_myads = "before";
  std::string error;
  if (!readBannerList(text, list, error) &&
      (list.size() != 2 || list[0].title_banner_myads != "before" || error.empty()))
    std::abort();
  return 0;
}
