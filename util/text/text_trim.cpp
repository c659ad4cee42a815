// The trim set is NUL, TAB and blank: the padding that fixed-length records and typed input
// leave behind.
#include "util/text/text_trim.h"

namespace util {

namespace {

bool IsTrimmed(char c) { return c == '\0' || c == '\t' || c == ' '; }

}  // namespace

std::string TrimLeft(std::string_view text) {
  size_t first = 0;
  while (first < text.size() && IsTrimmed(text[first])) ++first;
  return std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string TrimText(std::string_view text) { return TrimRight(TrimLeft(text)); }

}  // namespace util
