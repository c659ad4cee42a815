// Character searches over byte texts. Texts are at most 32767 bytes long in the programs, so a
// position fits the 16-bit result.
#include "util/text/text_search.h"

#include <array>

namespace util {

namespace {

bool IsFieldPadding(char c) { return c == '\0' || c == '\t' || c == ' '; }

}  // namespace

int16_t CountFields(std::string_view text, std::string_view delimiters) {
  if (delimiters.empty()) return -1;
  // A field is a run between delimiters that holds something besides blanks, TABs and NULs.
  // The edit box counts its lines at every key, so one delimiter is searched for by runs.
  auto holds_field = [](std::string_view run) {
    for (char c : run) {
      if (!IsFieldPadding(c)) return true;
    }
    return false;
  };
  int16_t fields = 0;
  if (delimiters.size() == 1) {
    for (size_t from = 0;;) {
      const size_t at = text.find(delimiters.front(), from);
      if (holds_field(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from))) ++fields;
      if (at == std::string_view::npos) return fields;
      from = at + 1;
    }
  }
  std::array<bool, 256> is_delimiter{};
  for (char d : delimiters) is_delimiter[static_cast<unsigned char>(d)] = true;
  bool inside = false;
  for (char c : text) {
    const bool delimiter = is_delimiter[static_cast<unsigned char>(c)];
    if (inside) {
      // Blanks and TABs belong to the field; only a delimiter ends it.
      if (delimiter) inside = false;
    } else if (!delimiter && !IsFieldPadding(c)) {
      inside = true;
      ++fields;
    }
  }
  return fields;
}

int16_t InStrChr(int16_t start, int16_t code, std::string_view text) {
  if (start == 0) start = 1;
  if (start < 0 || text.empty() || static_cast<size_t>(start) > text.size()) return 0;
  const char wanted = static_cast<char>(code & 0xFF);
  for (size_t i = static_cast<size_t>(start) - 1; i < text.size(); ++i)
    if (text[i] == wanted) return static_cast<int16_t>(i + 1);
  return 0;
}

int16_t InStrChrRev(int16_t skip, int16_t code, std::string_view text) {
  if (skip == 0) skip = 1;
  // A negative skip would start the search behind the end of the text.
  if (skip < 0 || static_cast<size_t>(skip) > text.size()) return 0;
  const char wanted = static_cast<char>(code & 0xFF);
  for (size_t pos = text.size() - static_cast<size_t>(skip - 1); pos >= 1; --pos)
    if (text[pos - 1] == wanted) return static_cast<int16_t>(pos);
  return 0;
}

int16_t FindFirstOf(int16_t& start, std::string_view set, std::string_view text) {
  int16_t from = start == 0 ? int16_t{1} : start;
  if (text.empty() || set.empty() || from < 0 || static_cast<size_t>(from) > text.size()) return 0;
  for (size_t i = static_cast<size_t>(from) - 1; i < text.size(); ++i) {
    size_t in_set = set.find(text[i]);
    if (in_set != std::string_view::npos) {
      start = static_cast<int16_t>(in_set + 1);
      return static_cast<int16_t>(i + 1);
    }
  }
  return 0;
}

}  // namespace util
