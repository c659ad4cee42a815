// Which host names fit a DOS entry, and the short aliases of those that do not.
#include "platform/filesystem/short_names.h"

namespace platform {

namespace {

bool ValidNameChar(char ch) {
  // Characters above 7Fh are negative where char is signed; without the cast they would pass the
  // test against blank and be refused.
  auto c = static_cast<unsigned char>(ch);
  if (c <= ' ' || c == 0x7F) return false;
  return std::string_view("\"*+,./:;<=>?[\\]|").find(static_cast<char>(c)) == std::string_view::npos;
}

std::string ValidPrefix(std::string_view s, size_t count) {
  std::string out;
  for (char c : s) {
    if (out.size() == count) break;
    if (ValidNameChar(c)) out += c;
  }
  return out;
}

}  // namespace

bool FitsDos83(std::string_view dos_upper) {
  // The split is at the first dot, so a second dot lands in the extension and ValidNameChar
  // refuses it: "A.B.C" gives "B.C", short enough but invalid.
  size_t dot = dos_upper.find('.');
  std::string_view base = dos_upper.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : dos_upper.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (char c : base)
    if (!ValidNameChar(c)) return false;
  for (char c : ext)
    if (!ValidNameChar(c)) return false;
  return true;
}

AliasStem AliasStemOf(std::string_view dos_upper) {
  std::string_view rest = dos_upper;
  while (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
  // The last dot splits here, unlike in FitsDos83: "ARCHIVE.TAR.GZ" gives "ARCHIV" and "GZ".
  // Without a dot, the whole rest is the base.
  size_t dot = rest.rfind('.');
  AliasStem stem;
  stem.base = ValidPrefix(rest.substr(0, dot), 6);
  if (dot != std::string_view::npos) stem.extension = ValidPrefix(rest.substr(dot + 1), 3);
  if (stem.base.empty()) stem.base.push_back('_');
  return stem;
}

std::string AliasName(const AliasStem& stem, uint32_t number) {
  const std::string digits = std::to_string(number);
  // One digit leaves six base characters, 123 leaves four. The test keeps the unsigned subtraction
  // from wrapping.
  std::string out = stem.base.substr(0, digits.size() < 7 ? 7 - digits.size() : 0);
  out += '~';
  out += digits;
  if (!stem.extension.empty()) {
    out += '.';
    out += stem.extension;
  }
  return out;
}

}  // namespace platform
