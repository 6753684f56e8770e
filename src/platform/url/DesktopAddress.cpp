#include "platform/url/DesktopAddress.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/Log.h"

namespace vq {

namespace {
constexpr std::string_view kStorePage = "market://details?id=";

// Schemes are case-blind; what follows them is kept as it came.
bool startsWithScheme(std::string_view url, std::string_view scheme) {
  return url.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char s, char u) {
           return s == std::tolower(static_cast<unsigned char>(u));
         });
}

// A control character would end the address early or start a second one for the program
// that reads it.
bool hasControl(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}
}  // namespace

std::optional<std::string> desktopAddress(std::string_view url) {
  if (hasControl(url)) return std::nullopt;
  if (startsWithScheme(url, "http://") || startsWithScheme(url, "https://")) return std::string(url);
  if (startsWithScheme(url, kStorePage)) return std::string(kStoreWebPage) + std::string(url.substr(kStorePage.size()));
  return std::nullopt;
}

std::optional<std::string> openableAddress(std::string_view url) {
  std::optional<std::string> address = desktopAddress(url);
  if (!address) {
    // Quoted as JSON, so that whatever the link holds stays on one line.
    const std::string quoted =
        nlohmann::json(std::string(url)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    log("Not opening ", quoted, ": only http, https and store pages are opened");
  }
  return address;
}

}  // namespace vq
