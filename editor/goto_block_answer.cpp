// Goto Block's answer.
#include "editor/goto_block_answer.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace editor {

// Handles the arithmetic of jumping to a block: the prompt, the reading of the reply and the
// caret. A window holds three blocks, so with 10 blocks the prompt offers 0 - 7. The functions
// share no state; the caller loads the window between reading the number and asking for the caret.
std::string GotoBlockPrompt(int32_t block_count) {
  return "Select a Block to Goto by its number.\rChoose:  0 - " + std::to_string(block_count - 3);
}

int32_t BlockNumberOf(std::string_view answer) {
  std::string text;
  for (char c : answer) {
    if (c != ' ' && c != '\t' && c != '\n') text += c;
  }
  size_t i = 0;
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
  double value = 0;
  bool digits = false;
  // The value only grows up to a bound far past 16 bits, so no digit count can overflow it.
  constexpr double kBound = 1e6;
  auto digit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
  for (; digit(i); ++i, digits = true) value = std::min(kBound, value * 10 + (text[i] - '0'));
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; digit(i); ++i, digits = true, scale /= 10) value += (text[i] - '0') * scale;
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    int exp_sign = 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp_sign = text[j++] == '-' ? -1 : 1;
    int exponent = 0;
    for (; digit(j); ++j) exponent = std::min(100, exponent * 10 + (text[j] - '0'));
    // The exponent was held to 100 and the product is bounded again, so "1E99" ends as 32767.
    value = std::min(kBound, value * std::pow(10.0, exp_sign * exponent));
  }
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(sign * value);
  constexpr double kLow = std::numeric_limits<int16_t>::min();
  constexpr double kHigh = std::numeric_limits<int16_t>::max();
  return static_cast<int32_t>(std::max(kLow, std::min(kHigh, rounded)));
}

bool MeansLastWindow(std::string_view trimmed_answer) { return trimmed_answer.size() >= 4; }

int32_t GotoCaret(int32_t asked, int32_t block_count, int32_t window_start, const std::vector<int32_t>& block_length) {
  auto length = [&](int32_t k) {
    return k >= 0 && static_cast<size_t>(k) < block_length.size() ? block_length[static_cast<size_t>(k)] : 0;
  };
  // With 10 blocks and the window at 7, asking for 9 skips blocks 7 and 8: lengths 500 and 600
  // give 1101.
  if (asked == block_count - 1) return length(window_start) + length(window_start + 1) + 1;
  if (asked == block_count - 2) return length(window_start) + 1;
  return 0;
}

}  // namespace editor
