// Results are cut at the work area's size: a piece that does not fit whole is left out and the
// cut is reported in LibError.
#include "util/text/text_edit.h"

#include "util/lib/library.h"

namespace util {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(std::string_view text, size_t at, std::string_view find) {
  if (text.size() - at < find.size()) return false;
  for (size_t i = 0; i < find.size(); ++i)
    if (AsciiLower(text[at + i]) != AsciiLower(find[i])) return false;
  return true;
}

// Appends piece when it fits whole; false when it does not.
bool Append(std::string& out, std::string_view piece) {
  if (out.size() + piece.size() > kWorkAreaSize) return false;
  out.append(piece);
  return true;
}

}  // namespace

const std::string& ReplaceText(Library& lib, int16_t& count, std::string_view text,
                               std::string_view find, std::string_view replacement) {
  lib.LibError = 0;
  if (find.empty() || text.empty()) {
    // The text unchanged: it may be longer than the work area holds.
    if (!SetResultString(lib, text)) lib.LibError = -1;
    return lib.ResultString;
  }
  std::string out;
  int32_t matches = 0;
  size_t at = 0;
  while (at < text.size()) {
    if (MatchesAt(text, at, find)) {
      ++matches;
      if (!Append(out, replacement)) {
        lib.LibError = -1;
        break;
      }
      at += find.size();
    } else {
      if (!Append(out, text.substr(at, 1))) {
        lib.LibError = -1;
        break;
      }
      ++at;
    }
  }
  count = static_cast<int16_t>(matches);
  SetResultString(lib, out);
  return lib.ResultString;
}

const std::string& RemoveChars(Library& lib, std::string_view text, std::string_view set) {
  lib.LibError = 0;
  std::string out;
  for (char c : text) {
    if (set.find(c) != std::string_view::npos) continue;
    if (!Append(out, std::string_view(&c, 1))) {
      lib.LibError = -1;
      break;
    }
  }
  SetResultString(lib, out);
  return lib.ResultString;
}

}  // namespace util
