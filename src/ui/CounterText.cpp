/*
 * Formats an int in a local buffer, then rebuilds the label's text as prefix, zeros and digits.
 */
#include "ui/CounterText.h"

#include <charconv>

namespace {
// The length given to `zeros` counts a minus sign too; a null `zeros` means no padding.
void write(std::string& text, int value, int (*zeros)(int), std::string_view prefix = {}) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const int length = static_cast<int>(end - digits);
  text.assign(prefix);
  text.append(static_cast<size_t>(zeros ? zeros(length) : 0), '0');
  text.append(digits, static_cast<size_t>(length));
}
}  // namespace

// 7 becomes 00007, 42 becomes 000042 and 123 becomes 000123.
int scoreZeros(int length) {
  if (length <= 2) return 4;
  return length < 6 ? 6 - length : 0;
}

// 7 becomes 0007, 123 becomes 0123 and 1234 becomes 01234.
int coinZeros(int length) {
  if (length <= 1) return 3;
  if (length <= 3) return 4 - length;
  return length == 4 ? 1 : 0;
}

void writeScore(std::string& text, int score) {
  write(text, score, scoreZeros);
}

void writeCoins(std::string& text, int coins) {
  write(text, coins, coinZeros);
}

void writeDecimal(std::string& text, int value, std::string_view prefix) {
  write(text, value, nullptr, prefix);
}
