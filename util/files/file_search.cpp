// FileSize, FileCount, DirExists, FileExists and UniqueFileName over find first/next.
#include "util/files/file_search.h"

#include <bit>

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/files/find_area.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Files are looked up through directory searches, not by opening them: a FindArea holds the name
// and the entry found, and FindFirst and FindNext step through the matches. Running out of matches
// is a normal end, except in FileSize, where a missing file is an error. The name generators turn
// the test round and take the first name that finds nothing, carrying lib.UniqueSeed on from call
// to call.
constexpr uint8_t kDirectory = 0x10;

int16_t ExistsBody(Library& lib, std::string_view path, bool directory) {
  lib.LibError = 0;
  if (path.empty()) {
    lib.LibError = -1;
    return 0;
  }
  CriticalGuard guard(lib);
  // A drive root answers by its free space: "X:\" (or "X:/"), or "\" for the current drive.
  bool root = path.size() == 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  if (directory && (root || path == "\\")) {
    platform::dos::DiskSpace space;
    // Clearing bit 20h makes the letter upper case: 'c' (63h) becomes 43h = 67, less 64 is drive
    // 3. 0 stands for the current drive.
    const auto drive = static_cast<uint8_t>(root ? (path[0] & ~0x20) - 64 : 0);
    const platform::DosError e = platform::dos::DiskFree(lib.machine(), drive, space);
    // DiskFree is called on the platform directly, without the recording that the util::dos calls
    // do, so a device failure is recorded here.
    if (lib.CriticalCode != 0) {
      RecordDosError(lib, platform::DosError::None);
      return 0;
    }
    return e == platform::DosError::None ? -1 : 0;
  }
  std::string name(path);
  while (!name.empty() && name.back() == '\0') name.pop_back();
  // A search wants the directory's own name, so "C:\DIR\" is looked up as "C:\DIR".
  if (!name.empty() && name.back() == '\\') name.pop_back();
  FindArea area(lib);
  std::optional<platform::FarPtr> name_pattern = area.Name(name);
  if (!name_pattern) {
    lib.LibError = -1;
    return 0;
  }
  // The masks differ in the directory bit 10h alone.
  int16_t e = dos::FindFirst(lib, *name_pattern, directory ? 0xD7 : 0xC7);
  while (e == 0) {
    // Asking for directories does not keep plain files out of the matches, so the search goes on
    // until an entry has the directory bit.
    if (!directory || (area.attributes() & kDirectory)) return -1;
    e = dos::FindNext(lib);
  }
  // Other failures stay in LibError, which is how a caller tells "not there" from "could not
  // look".
  if (dos::NothingFound(lib)) lib.LibError = 0;
  return 0;
}

// Adding, rotating and multiplying by an odd number are each reversible in 16 bits, so different
// seeds never step to the same value. Seed 0 gives 968Eh, then A5A3h, then 44BBh.
uint16_t StepSeed(uint16_t seed) {
  auto sum = static_cast<uint16_t>(seed + 0x968E);
  auto rotated = static_cast<uint16_t>(std::rotr(sum, 2));
  return static_cast<uint16_t>(rotated * 0xE609u);
}

uint16_t SeedFromClock(Library& lib) {
  const dos::DosDate d = dos::GetDate(lib);
  const dos::DosTime t = dos::GetTime(lib);
  auto high = static_cast<uint8_t>(t.seconds ^ (d.year >> 8) ^ d.day);
  auto low = static_cast<uint8_t>(t.hundredths ^ (d.year & 0xFF) ^ d.month);
  return static_cast<uint16_t>((high << 8) | low);
}

// The upper five bits choose the consonant and the lower three the vowel: BBh is 23 and 3, giving
// "FO".
void AppendLetters(std::string& out, uint8_t byte) {
  static constexpr char kConsonants[] = "BCDFGHJKLMNPRSTVWXYZTNSFRDLCMGPB";
  static constexpr char kVowels[] = "EAIOUIAE";
  out.push_back(kConsonants[(byte >> 3) & 31]);
  out.push_back(kVowels[byte & 7]);
}

// Two steps of two bytes, two letters each, fill the eight characters of a DOS name. The seed is
// changed in place, so the next call goes on from here.
std::string MakeName(uint16_t& seed) {
  std::string name;
  for (int step = 0; step < 2; ++step) {
    seed = StepSeed(seed);
    AppendLetters(name, static_cast<uint8_t>(seed & 0xFF));
    AppendLetters(name, static_cast<uint8_t>(seed >> 8));
  }
  return name;
}

// The first generated name whose lookup, dir + name + suffix, finds nothing; nullopt when the
// lookup fails or every try is taken (LibError set).
std::optional<std::string> FirstFreeName(Library& lib, std::string_view directory, std::string_view suffix) {
  // At most this many names are tried: the seed steps on when the clock stands still, so the
  // names differ, but a directory could hold them all.
  constexpr int kMaxTries = 4096;
  std::string dir(directory);
  while (!dir.empty() && dir.back() == '\0') dir.pop_back();
  // After "A:" no backslash is added, since that would turn the drive's current directory into its
  // root. An empty directory stays empty for the same reason.
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/' && dir.back() != ':') dir += '\\';
  CriticalGuard guard(lib);
  FindArea area(lib);
  std::optional<uint16_t> last_clock;
  // A seed of 0 means that none has been drawn yet.
  if (lib.UniqueSeed == 0) last_clock = lib.UniqueSeed = SeedFromClock(lib);
  int16_t saved = lib.LibError;
  for (int attempt = 0; attempt < kMaxTries; ++attempt) {
    std::string name = MakeName(lib.UniqueSeed);
    std::optional<platform::FarPtr> name_pattern = area.Name(dir + name + std::string(suffix));
    if (!name_pattern) break;
    // The wide mask makes hidden files, system files and directories count as taken too.
    if (dos::FindFirst(lib, *name_pattern, 0xFFFF) != 0) {
      if (!dos::NothingFound(lib)) return std::nullopt;
      lib.LibError = saved;
      return name;
    }
    // Taken: seed again from the clock, or step on when the clock has not moved.
    uint16_t fresh = SeedFromClock(lib);
    // While last_clock is empty the comparison is true, so the first collision then takes a new
    // seed from the clock.
    if (fresh != last_clock) last_clock = lib.UniqueSeed = fresh;
  }
  // Reached when the name could not be placed in the find area or the tries ran out.
  lib.LibError = -1;
  return std::nullopt;
}

}  // namespace

int32_t FileSize(Library& lib, std::string_view name) {
  lib.LibError = 0;
  if (name.empty()) {
    lib.LibError = -1;
    return -1;
  }
  CriticalGuard guard(lib);
  FindArea area(lib);
  std::optional<platform::FarPtr> name_pattern = area.Name(name);
  if (!name_pattern) {
    lib.LibError = -1;
    return -1;
  }
  // With wildcards, the size is that of the first match.
  if (dos::FindFirst(lib, *name_pattern, 0xFFFF) != 0) return -1;
  return static_cast<int32_t>(area.size());
}

int16_t FileCount(Library& lib, std::string_view name_pattern, int16_t attr) {
  lib.LibError = 0;
  if (name_pattern.empty()) {
    lib.LibError = -1;
    return -1;
  }
  CriticalGuard guard(lib);
  FindArea area(lib);
  std::optional<platform::FarPtr> name = area.Name(name_pattern);
  if (!name) {
    lib.LibError = -1;
    return -1;
  }
  auto mask = static_cast<uint8_t>(attr & 0xFF);
  // Bit 100h lies outside the DOS mask and leaves out files without attributes: 110h counts
  // directories but no plain files, 10h counts both.
  bool skip_plain = (attr & 0x100) != 0;
  uint16_t count = 0;
  int16_t e = dos::FindFirst(lib, *name, mask);
  while (e == 0) {
    uint8_t a = area.attributes();
    // DOS returns plain files whatever the mask, so each entry is tested again.
    if ((a == 0 && !skip_plain) || (a & mask)) ++count;
    e = dos::FindNext(lib);
  }
  // The loop ends on an error in either case; only running out of matches makes the count valid, 0
  // included.
  if (!dos::NothingFound(lib)) return -1;
  lib.LibError = 0;
  return static_cast<int16_t>(count);
}

int16_t DirExists(Library& lib, std::string_view path) { return ExistsBody(lib, path, true); }

int16_t FileExists(Library& lib, std::string_view name_pattern) { return ExistsBody(lib, name_pattern, false); }

std::string& UniqueFileName(Library& lib, std::string_view directory) {
  // The suffix ".*" demands that the name be free with every extension, so the caller may add one.
  // The result is the bare name without the directory, or empty on failure.
  SetResultString(lib, FirstFreeName(lib, directory, ".*").value_or(""));
  return lib.ResultString;
}

std::string FreeFileName(Library& lib, std::string_view directory) {
  return FirstFreeName(lib, directory, "").value_or("");
}

}  // namespace util
