// Variables are read straight from the block in machine memory, so a program that changed its
// own block sees the change, as it would on DOS.
#include "util/files/environment_block.h"

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/lib/library.h"

namespace util {

namespace {

// A variable is looked up by walking the block byte by byte: EnvironmentBlock finds it through the
// program prefix, and EnvironmentValue collects one entry at a time and compares the part before
// "=". Each ending goes through Result, which sets text and error code together.
constexpr uint32_t kEnvironmentSegmentAt = 0x2C;

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

std::string& Result(Library& lib, std::string_view text, int16_t error) {
  SetResultString(lib, text);
  lib.LibError = error;
  return lib.ResultString;
}

}  // namespace

uint32_t EnvironmentBlock(Library& lib) {
  const uint32_t psp = uint32_t{dos::ProgramPrefix(lib)} << 4;
  // The prefix holds a segment; shifting it left by 4 makes it a linear address, so 1234h becomes
  // 12340h.
  return uint32_t{lib.machine().memory().Read16(psp + kEnvironmentSegmentAt)} << 4;
}

std::string& EnvironmentValue(Library& lib, std::string_view name) {
  lib.LibError = 0;
  const platform::MemoryImage& m = lib.machine().memory();
  const uint32_t base = EnvironmentBlock(lib);
  uint32_t at = 0;
  while (at < kEnvironmentScanBytes) {
    std::string entry;
    while (at < kEnvironmentScanBytes && m.Read8(base + at) != 0)
      entry.push_back(static_cast<char>(m.Read8(base + at++)));
    // The scan limit was reached inside an entry, so its text is incomplete and must not be
    // compared.
    if (at >= kEnvironmentScanBytes) break;
    if (entry.empty()) return Result(lib, "", -1);
    ++at;
    const size_t equals = entry.find('=');
    // An empty name matches nothing, not even an entry that begins with "=".
    if (equals != std::string::npos && !name.empty() && SameName(entry.substr(0, equals), name))
      return Result(lib, std::string_view(entry).substr(equals + 1), 0);
  }
  return Result(lib, "", -2);
}

}  // namespace util
