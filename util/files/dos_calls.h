// The library's DOS calls: each makes the platform's typed interrupt 21h call and records its
// outcome in LibError (RecordDosError). Those that can fail return 0 on success, else the code
// stored in LibError (256 + the DOS code, or the device code). Use them inside a CriticalGuard.
#pragma once

#include <cstdint>

#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_error.h"
#include "platform/machine/far_pointer.h"
#include "util/lib/library.h"

namespace util::dos {

using Whence = platform::dos::Whence;

// Files by handle.
int16_t Open(Library& lib, platform::FarPtr name, uint8_t open_byte, uint16_t& handle);
int16_t Create(Library& lib, platform::FarPtr name, uint16_t attributes, uint16_t& handle);
int16_t Close(Library& lib, uint16_t handle);
int16_t Read(Library& lib, uint16_t handle, platform::FarPtr buffer, uint16_t count, uint16_t& done);
int16_t Write(Library& lib, uint16_t handle, platform::FarPtr buffer, uint16_t count, uint16_t& done);
int16_t Seek(Library& lib, uint16_t handle, Whence whence, int32_t offset, uint32_t& position);
int16_t GetAttributes(Library& lib, platform::FarPtr name, uint16_t& attributes);
int16_t SetAttributes(Library& lib, platform::FarPtr name, uint16_t attributes);
int16_t GetFileTime(Library& lib, uint16_t handle, uint16_t& time, uint16_t& date);
int16_t SetFileTime(Library& lib, uint16_t handle, uint16_t time, uint16_t date);
int16_t GetDeviceInfo(Library& lib, uint16_t handle, uint16_t& info);
int16_t SetDeviceInfo(Library& lib, uint16_t handle, uint16_t info);
int16_t Delete(Library& lib, platform::FarPtr name);
int16_t Rename(Library& lib, platform::FarPtr from, platform::FarPtr to);

// Directories and drives.
int16_t MakeDirectory(Library& lib, platform::FarPtr name);
int16_t RemoveDirectory(Library& lib, platform::FarPtr name);
int16_t ChangeDirectory(Library& lib, platform::FarPtr name);
// drive: 0 = current, 1 = A; the 64 bytes at buffer receive the directory.
int16_t CurrentDirectory(Library& lib, uint8_t drive, platform::FarPtr buffer);

// Searches.
int16_t FindFirst(Library& lib, platform::FarPtr name_pattern, uint16_t mask);
int16_t FindNext(Library& lib);
// Only the DOS code of the last failure, for the tests of "file not found" and "no more files"
// that searches and opens make: None when the call succeeded or a device failed.
platform::DosError DosCode(const Library& lib);
// The last call found no file: "file not found" or "no more files", the normal end of a search.
bool NothingFound(const Library& lib);
// DOS 1Ah/2Fh: the transfer area (no failure).
void SetDta(Library& lib, platform::FarPtr dta);
platform::FarPtr GetDta(Library& lib);
// DOS 51h: the segment of the running program's prefix (no failure).
uint16_t ProgramPrefix(Library& lib);

using DosDate = platform::dos::DosDate;
using DosTime = platform::dos::DosTime;
// DOS 2Ah and 2Ch: the date and time DOS keeps (no failure).
DosDate GetDate(Library& lib);
DosTime GetTime(Library& lib);

// Where a find leaves its entry in the transfer area.
inline constexpr uint32_t kFoundAttributes = 21;
inline constexpr uint32_t kFoundSize = 26;
inline constexpr uint32_t kFoundName = 30;
inline constexpr uint32_t kFindAreaBytes = 43;

}  // namespace util::dos
