#pragma once
// The counters' texts: decimal numbers with the leading zeros of the in-run display,
// written over the label's text in place. A text keeps its buffer, so rewriting a counter
// allocates nothing once the text has held a number that long.
#include <string>
#include <string_view>

// The zeros before a number of `length` characters: a score of one or two digits gets
// four, and then scores are padded to six characters; coins are padded to four
// characters, and four-digit counts get one zero.
int scoreZeros(int length);
int coinZeros(int length);

void writeScore(std::string& text, int score);
void writeCoins(std::string& text, int coins);
// The number after `prefix`, without zeros.
void writeDecimal(std::string& text, int value, std::string_view prefix = {});
