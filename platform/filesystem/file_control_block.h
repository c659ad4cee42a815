// File control blocks: the 11-byte blank-padded name form, the extended block that carries an
// attribute, the entry that an FCB search leaves in the transfer area, and name parsing (29h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/filesystem/directory_search.h"
#include "platform/machine/far_pointer.h"
#include "platform/machine/memory_image.h"

namespace platform {

struct FcbSearchRequest {
  bool extended = false;
  uint8_t attributes = 0;
  uint8_t drive = 0;    // 0 = current, 1 = A
  std::string pattern;  // "NAME.EXT" with the blanks taken off
};

FcbSearchRequest ReadFcbSearch(const MemoryImage& memory, FarPtr fcb);

// The found entry as DOS leaves it: for an extended block FFh, five reserved bytes and the
// attribute first; then the drive and a 32-byte directory entry (name in FCB form, attribute,
// ten reserved bytes, time, date, first cluster, size).
void WriteFcbEntry(MemoryImage& memory, FarPtr dta, bool extended, uint8_t drive,
                   const FoundEntry& entry);

struct ParseResult {
  uint8_t result = 0;     // 00h no wildcards, 01h wildcards, FFh invalid drive
  uint16_t consumed = 0;  // bytes of the string taken
};

// DOS 29h: parses a file name at `text` into the FCB at `fcb`. flags bit 0: skip leading
// separators; bit 1: keep the FCB's drive when the text names none; bit 2: keep its name; bit 3:
// keep its extension.
ParseResult ParseFileName(MemoryImage& memory, FarPtr text, FarPtr fcb, uint8_t flags,
                          const std::function<bool(uint8_t drive)>& drive_exists);

}  // namespace platform
