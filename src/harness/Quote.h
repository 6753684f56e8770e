#pragma once
// A value as a message shows it: in JSON quotes, so that a newline, a quote or a control
// character in it cannot break the message's one line.
#include <string>
#include <string_view>

namespace velquor {

std::string jsonQuoted(std::string_view text);

}  // namespace velquor
