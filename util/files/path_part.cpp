// PathPart: one part of a path and file name, by the separators alone.
#include "util/files/path_part.h"

#include "util/lib/library.h"

namespace util {

namespace {

// Both scans keep the last match: a ":" moves last_sep but not last_slash, so for "C:FILE.TXT" the
// file name starts after the colon while no directory is found. Each result is a view into
// name_pattern, so it holds only as long as the caller's text does.
std::string_view Part(int16_t part, std::string_view name_pattern) {
  size_t last_sep = std::string_view::npos;
  size_t last_slash = std::string_view::npos;
  for (size_t i = 0; i < name_pattern.size(); ++i) {
    if (IsPathSeparator(name_pattern[i])) last_sep = i;
    if (name_pattern[i] == '\\' || name_pattern[i] == '/') last_slash = i;
  }
  bool has_drive = name_pattern.size() >= 2 && name_pattern[1] == ':';
  std::string_view file = last_sep == std::string_view::npos ? name_pattern : name_pattern.substr(last_sep + 1);
  switch (part) {
    case 1:
      return has_drive ? name_pattern.substr(0, 2) : std::string_view{};
    case 2: {
      size_t start = has_drive ? 2 : 0;
      if (last_slash == std::string_view::npos || last_slash < start) return {};
      return name_pattern.substr(start, last_slash + 1 - start);
    }
    case 3:
      if (last_sep == std::string_view::npos) return {};
      if (name_pattern[last_sep] == ':') return has_drive && last_sep == 1 ? name_pattern.substr(0, 2) : name_pattern.substr(0, last_sep + 1);
      return name_pattern.substr(0, last_sep + 1);
    case 4: {
      // From the end: a "." before any separator cuts the extension off.
      std::string_view rest = name_pattern;
      // Walking back stops at the first separator, so a dot in a directory is not taken for an
      // extension: "C:\A.B\FILE" keeps its whole text here and gives "FILE", and "A.TAR.GZ" loses
      // only ".GZ".
      for (size_t i = name_pattern.size(); i-- > 0;) {
        if (IsPathSeparator(name_pattern[i])) break;
        if (name_pattern[i] == '.') {
          rest = name_pattern.substr(0, i);
          break;
        }
      }
      size_t sep = std::string_view::npos;
      for (size_t i = 0; i < rest.size(); ++i)
        if (IsPathSeparator(rest[i])) sep = i;
      return sep == std::string_view::npos ? rest : rest.substr(sep + 1);
    }
    case 5: {
      size_t dot = file.rfind('.');
      return dot == std::string_view::npos ? std::string_view{} : file.substr(dot + 1);
    }
    // PathPart lets only 1 to 6 through, so this is part 6, the name with its extension.
    default:
      return file;
  }
}

}  // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

std::string& PathPart(Library& lib, int16_t part, std::string_view name_pattern) {
  lib.LibError = 0;
  if (part < 1 || part > 6) {
    lib.LibError = -1;
    SetResultString(lib, "");
    return lib.ResultString;
  }
  // An empty name is no error: it gives an empty result with LibError 0, unlike a bad part number.
  std::string_view result = name_pattern.empty() ? std::string_view{} : Part(part, name_pattern);
  // A part longer than the work area is refused as a whole, not cut short.
  if (result.size() > kWorkAreaSize) {
    lib.LibError = -2;
    SetResultString(lib, "");
    return lib.ResultString;
  }
  SetResultString(lib, result);
  return lib.ResultString;
}

}  // namespace util
