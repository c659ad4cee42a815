// Code page 437 to and from UTF-8 for file names.
#include "platform/filesystem/cp437.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace platform {

namespace {

// The Unicode code points of the bytes 80h to FFh of code page 437.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,};

// Writes at most three bytes, enough for kHighHalf, whose largest code point is 0x25A0; a code
// point above 0xFFFF must not be passed. Example: 0x00E9 gives 0xC0 | 0x03 = 0xC3, then 0x80 |
// 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Built from kHighHalf on first use, so both directions share one table. It holds no ASCII, which
// Utf8ToCp437 has to copy before it looks here.
const std::unordered_map<char32_t, uint8_t>& ReverseTable() {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    for (size_t i = 0; i < kHighHalf.size(); ++i) t.emplace(kHighHalf[i], static_cast<uint8_t>(0x80 + i));
    return t;
  }();
  return table;
}

}  // namespace

namespace {

// ASCII bytes are the same in both encodings, so the two conversions return such a name as it is;
// an empty name counts as ASCII.
bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view dos) {
  if (IsAscii(dos)) return std::string(dos);
  std::string out;
  out.reserve(dos.size());
  for (char c : dos) {
    auto b = static_cast<uint8_t>(c);
    if (b < 0x80)
      out.push_back(c);
    else
      AppendUtf8(out, kHighHalf[b - 0x80]);
  }
  return out;
}

std::string Utf8ToCp437(std::string_view host) {
  if (IsAscii(host)) return std::string(host);
  std::string out;
  out.reserve(host.size());
  for (size_t i = 0; i < host.size();) {
    auto b = static_cast<uint8_t>(host[i]);
    if (b < 0x80) {
      out.push_back(host[i++]);
      continue;
    }
    // The lead byte tells the length. A stray continuation byte (80h to BFh) gives 0, and a
    // sequence cut off by the end of the string fails the second test, so the loop below stays
    // inside host.
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > host.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 1Fh for two bytes, 0Fh for three, 07h for
    // four. C3 A9 gives 3, then (3 << 6) | 29h = E9h, which the table turns into byte 82h.
    char32_t cp = b & (0x7F >> n);
    bool valid = true;
    for (size_t k = 1; k < n; ++k) {
      auto cb = static_cast<uint8_t>(host[i + k]);
      if ((cb & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cb & 0x3F);
    }
    if (!valid) {
      out.push_back('?');
      // Skip the lead byte alone, so that a good character right after it survives: C3 41 becomes
      // "?A".
      ++i;
      continue;
    }
    // A well-formed character that the page lacks costs one '?' for its whole sequence, not one
    // per byte.
    auto it = ReverseTable().find(cp);
    out.push_back(it == ReverseTable().end() ? '?' : static_cast<char>(it->second));
    i += n;
  }
  return out;
}

// The comparison is unsigned because accented letters are negative where char is signed. A letter
// not listed here, such as 85h (a grave), stays as it is.
char DosUpper(char c) {
  auto b = static_cast<uint8_t>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  switch (b) {
    case 0x81: return static_cast<char>(0x9A);  // u umlaut
    case 0x82: return static_cast<char>(0x90);  // e acute
    case 0x84: return static_cast<char>(0x8E);  // a umlaut
    case 0x86: return static_cast<char>(0x8F);  // a ring
    case 0x87: return static_cast<char>(0x80);  // c cedilla
    case 0x91: return static_cast<char>(0x92);  // ae
    case 0x94: return static_cast<char>(0x99);  // o umlaut
    case 0xA4: return static_cast<char>(0xA5);  // n tilde
    default: return c;
  }
}

// Works byte by byte and keeps the length, so the text must already be in code page 437. On UTF-8
// it would change letters: C3 A4 (a umlaut) would become C3 A5 (a ring).
std::string DosUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = DosUpper(c);
  return out;
}

}  // namespace platform
