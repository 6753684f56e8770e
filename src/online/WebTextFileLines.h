#pragma once
// The promoted-app text file: one value a line, the promoted picture and link first, then
// the switches of the main menu's buttons and the advertisement units.
#include <string>
#include <string_view>
#include <vector>

struct WebTextFileLines {
  std::string imgLink;
  std::string appLink;
  std::string myicongo;
  std::string banercode;
  std::string fulladscode;
  std::string videoadscode;
  std::string myrateusbtn;
  std::string mydowanloadadsapp;
  std::string onoffadmob;
};

// The text's lines, split at every CR LF, CR or LF; a text that ends with a break has an
// empty last line, as has the empty text.
std::vector<std::string_view> splitTextLines(std::string_view text);

// Assigns lines 1 to 9 to the fields in their order and stops at the first missing line:
// the fields before it are set, the later ones keep their values. True when all nine were.
bool assignTextFileLines(std::string_view text, WebTextFileLines& fields);
