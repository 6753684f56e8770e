#include "harness/Quote.h"

#include <nlohmann/json.hpp>

namespace velquor {

std::string jsonQuoted(std::string_view text) {
  // Bytes that are not UTF-8 show as U+FFFD rather than stop the message.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace velquor
