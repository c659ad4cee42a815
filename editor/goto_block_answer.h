// The Goto Block question: its prompt, the reading of the answer and where the caret goes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// "Select a Block to Goto by its number." CR "Choose:  0 - " and the last window's start.
std::string GotoBlockPrompt(int32_t block_count);

// The answer as a decimal number (blanks skipped, a sign, digits, a fraction, an exponent),
// rounded to the nearest integer and held within 16 bits; 0 for text that is no number.
int32_t BlockNumberOf(std::string_view answer);

// True when the trimmed answer is long enough to mean the last window.
bool MeansLastWindow(std::string_view trimmed_answer);

// The caret after the window is loaded: just inside the block asked for when it is the last or
// the one before it, else the window's start.
int32_t GotoCaret(int32_t asked, int32_t block_count, int32_t window_start, const std::vector<int32_t>& block_length);

}  // namespace editor
