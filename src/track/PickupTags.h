#pragma once
// The tags of the pick-ups as the track's sensor volumes sort them.
#include <algorithm>
#include <array>
#include <string_view>

#include "run/run.h"

namespace pickuptags {

// Pick-ups that the volumes wake and remove; the double-coins token is not among them.
inline constexpr std::array<std::string_view, 7> kWoken{tags::kBay, tags::kBaycao,  tags::kIteamgiay, tags::kHopqua,
                                                        tags::kKey, tags::kNamcham, tags::kVan};

inline bool isWoken(std::string_view tag) {
  return std::ranges::find(kWoken, tag) != kWoken.end();
}

}  // namespace pickuptags
