/*
 * Reads a UTC timestamp in one fixed layout and turns it into whole seconds. Length and
 * punctuation are checked first, because the fields are then cut out at fixed offsets; their
 * ranges and the calendar come after.
 */
#include "core/Clock.h"

#include <charconv>

namespace vq {

namespace {
// The digits of text[at, at + count) as a number, or -1.
int digits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  const char* begin = text.data() + at;
  const auto [ptr, ec] = std::from_chars(begin, begin + count, value);
  // from_chars stops at the first character that is not a digit, so "1x" ends early and is
  // refused; it would accept a minus sign.
  return ec == std::errc() && ptr == begin + count && *begin != '-' && *begin != '+' ? value : -1;
}
}  // namespace

std::optional<UtcSeconds> parseUtc(std::string_view text) {
  // YYYY-MM-DDThh:mm:ssZ
  constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Refuses month 0, day 0 and days the month lacks: 2026-02-29 would otherwise roll over to March
  // 1 below.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
         std::chrono::seconds(second);
}

}  // namespace vq
