// Any bytes as the promoted-app text file: the lines rejoin into the text, and the fields
// take the first nine of them, the rest keeping their values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "online/WebTextFileLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const std::vector<std::string_view> lines = splitTextLines(text);
  std::size_t length = lines.size() - 1;  // one break at least between two lines
  for (std::string_view line : lines) {
    if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();
    length += line.size();
  }
  if (length > text.size()) std::abort();
  WebTextFileLines fields;
  fields.onoffadmob = "before";
  const bool whole = assignTextFileLines(text, fields);
  if (whole != (lines.size() >= 9)) std::abort();
  if (fields.imgLink != lines[0]) std::abort();
  if (!whole && fields.onoffadmob != "before") std::abort();
  return 0;
}
