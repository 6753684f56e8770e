/*
 * Cuts a text into lines and copies them by position into named fields. The lines are views into
 * the caller's text, which must outlive them.
 */
#include "online/WebTextFileLines.h"

#include <array>
#include <cstddef>

std::vector<std::string_view> splitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair; counted as a second break, it would add an empty line and
    // shift every later field by one.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

bool assignTextFileLines(std::string_view text, WebTextFileLines& fields) {
  const std::array<std::string*, 9> order = {&fields.imgLink,     &fields.appLink,           &fields.myicongo,
                                             &fields.banercode,   &fields.fulladscode,       &fields.videoadscode,
                                             &fields.myrateusbtn, &fields.mydowanloadadsapp, &fields.onoffadmob};
  const std::vector<std::string_view> lines = splitTextLines(text);
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i >= lines.size()) return false;
    order[i]->assign(lines[i]);
  }
  return true;
}
