#pragma once
// Which addresses the desktop opens, and as what: web pages over http and https, and the
// store's "market://details?id=X" as the store's web page for X. Anything else (files,
// scripts, other programs' schemes) is not opened.
#include <optional>
#include <string>
#include <string_view>

namespace vq {

inline constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

// The address to hand to the desktop, or nothing when url is not one it may open.
std::optional<std::string> desktopAddress(std::string_view url);
// desktopAddress, with one log line naming url when it is refused.
std::optional<std::string> openableAddress(std::string_view url);

}  // namespace vq
