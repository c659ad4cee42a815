// File control blocks for the FCB search and for file-name parsing.
#include "platform/filesystem/file_control_block.h"

#include <cstring>

#include "platform/filesystem/cp437.h"

namespace platform {

namespace {

constexpr uint8_t kExtendedFlag = 0xFF;
constexpr uint32_t kExtendedHeader = 7;

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The 11-byte FCB form of a DOS name ("NAME.EXT" -> "NAME    EXT").
std::string FcbForm(const std::string& name) {
  // Starting from blanks does the padding; a longer base is cut to 8 bytes and a longer extension
  // to 3.
  std::string out(11, ' ');
  // The dot names are copied whole, as the split below would take their dot for the start of an
  // extension.
  if (name == "." || name == "..") {
    std::memcpy(out.data(), name.data(), name.size());
    return out;
  }
  size_t dot = name.rfind('.');
  // Without a dot, substr with npos takes the whole name as the base.
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  std::memcpy(out.data(), base.data(), std::min<size_t>(base.size(), 8));
  std::memcpy(out.data() + 8, ext.data(), std::min<size_t>(ext.size(), 3));
  return out;
}

bool IsTerminator(uint8_t c) {
  // The first test catches NUL, control characters and blank. strchr would also match a NUL, as it
  // counts the string's own end.
  return c < 0x21 || std::strchr(".\"/\\[]:|<>+=;,", c) != nullptr;
}

// strchr finds the terminating NUL as well, so c must be tested against 0, or the end of the text
// would count as a separator.
bool IsSeparator(uint8_t c) { return std::strchr(":.;,=+", c) != nullptr && c != 0; }

}  // namespace

// An extended block has seven bytes in front, the attribute being the last of them; after moving
// `at` past them both kinds are read at the same offsets.
FcbSearchRequest ReadFcbSearch(const MemoryImage& memory, FarPtr fcb) {
  FcbSearchRequest r;
  uint32_t at = fcb.Linear();
  if (memory.Read8(at) == kExtendedFlag) {
    r.extended = true;
    r.attributes = memory.Read8(at + 6);
    at += kExtendedHeader;
  }
  r.drive = memory.Read8(at);
  std::string base, ext;
  for (uint32_t i = 0; i < 8; ++i) base.push_back(static_cast<char>(memory.Read8(at + 1 + i)));
  for (uint32_t i = 0; i < 3; ++i) ext.push_back(static_cast<char>(memory.Read8(at + 9 + i)));
  base = Trimmed(base);
  ext = Trimmed(ext);
  r.pattern = ext.empty() && base.find('?') == std::string::npos ? base : base + "." + ext;
  if (base == "????????" && ext == "???") r.pattern = "*.*";
  return r;
}

// An extended entry puts seven bytes first and moves `at`, so the offsets below hold for both
// kinds. After the drive byte the 32 bytes run from at + 1 to at + 32: name at 1, attribute at 12,
// time at 23, date at 25, size at 29.
void WriteFcbEntry(MemoryImage& memory, FarPtr dta, bool extended, uint8_t drive,
                   const FoundEntry& entry) {
  uint32_t at = dta.Linear();
  if (extended) {
    memory.Write8(at, kExtendedFlag);
    memory.Fill(at + 1, 5, 0);
    memory.Write8(at + 6, entry.attributes);
    at += kExtendedHeader;
  }
  memory.Write8(at, drive);
  // A volume label's name is its eleven characters as they stand, without the dot.
  std::string name(11, ' ');
  if (entry.attributes & 0x08) {
    std::string label = entry.name;
    // A label of more than eight characters may come in as "MYVOLUME.ONE"; dropping the dot gives
    // back the eleven characters "MYVOLUMEONE".
    if (label.size() > 8 && label[8] == '.') label.erase(8, 1);
    std::memcpy(name.data(), label.data(), std::min<size_t>(label.size(), 11));
  } else {
    name = FcbForm(entry.name);
  }
  for (uint32_t i = 0; i < 11; ++i) memory.Write8(at + 1 + i, static_cast<uint8_t>(name[i]));
  memory.Write8(at + 12, entry.attributes);
  memory.Fill(at + 13, 10, 0);
  memory.Write16(at + 23, entry.time);
  memory.Write16(at + 25, entry.date);
  memory.Write16(at + 27, 0);
  memory.Write32(at + 29, entry.size);
}

// Parsing goes on after an invalid drive, so the name fields are still filled and `consumed` still
// moves past the text.
ParseResult ParseFileName(MemoryImage& memory, FarPtr text, FarPtr fcb, uint8_t flags,
                          const std::function<bool(uint8_t drive)>& drive_exists) {
  ParseResult r;
  const uint32_t src = text.Linear();
  const uint32_t out = fcb.Linear();
  uint16_t i = 0;
  auto at = [&](uint16_t k) { return memory.Read8(src + k); };
  while (at(i) == ' ' || at(i) == '\t') ++i;
  if ((flags & 0x01) && IsSeparator(at(i))) {
    ++i;
    while (at(i) == ' ' || at(i) == '\t') ++i;
  }
  if (at(i) != 0 && at(i + 1) == ':') {
    uint8_t letter = static_cast<uint8_t>(DosUpper(static_cast<char>(at(i))));
    uint8_t drive = static_cast<uint8_t>(letter - 'A');
    if (letter < 'A' || letter > 'Z' || !drive_exists(drive)) r.result = 0xFF;
    // The FCB counts drives from 1 for A, while drive_exists counts from 0.
    memory.Write8(out, static_cast<uint8_t>(drive + 1));
    i = static_cast<uint16_t>(i + 2);
  } else if (!(flags & 0x02)) {
    memory.Write8(out, 0);
  }
  bool wild = false;
  // Reads one field of `width` bytes into the FCB at `offset`; '*' fills the rest with '?'.
  auto field = [&](uint32_t offset, uint32_t width, bool keep) {
    uint32_t n = 0;
    bool any = false;
    while (!IsTerminator(at(i)) || at(i) == '*' || at(i) == '?') {
      uint8_t c = at(i);
      if (c == '*') {
        while (n < width) memory.Write8(out + offset + n++, '?');
        wild = any = true;
        ++i;
        continue;
      }
      if (c == '?') wild = true;
      if (n < width) memory.Write8(out + offset + n++, static_cast<uint8_t>(DosUpper(static_cast<char>(c))));
      any = true;
      ++i;
    }
    if (!any && keep) return;
    while (n < width) memory.Write8(out + offset + n++, ' ');
  };
  field(1, 8, (flags & 0x04) != 0);
  if (at(i) == '.') {
    ++i;
    // A dot counts as naming the extension, so "NAME." blanks it even when flag bit 3 asks to keep
    // it.
    field(9, 3, false);
  } else {
    uint16_t saved = i;
    // The text has no extension here: this call blanks the field, or keeps it under flag bit 3.
    field(9, 3, (flags & 0x08) != 0);
    i = saved;
  }
  // Looks at the finished FCB, so a '?' in a field that was kept from before also counts as a
  // wildcard.
  for (uint32_t k = 1; k < 12; ++k)
    if (memory.Read8(out + k) == '?') wild = true;
  if (r.result != 0xFF) r.result = wild ? 0x01 : 0x00;
  r.consumed = i;
  return r;
}

}  // namespace platform
