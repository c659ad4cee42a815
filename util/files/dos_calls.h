// Typed interrupt 21h calls for the library's file modules. Each builds the registers, calls
// through the interrupt table and records the outcome (RecordDosError): it returns 0 on success,
// else the code stored in LibError (256 + the DOS code, or the device code). Use them inside a
// CriticalGuard.
#pragma once

#include <cstdint>

#include "platform/dos/dos_error.h"
#include "platform/machine/far_pointer.h"
#include "util/lib/library.h"

namespace util::dos {

int16_t Open(Library& lib, platform::FarPtr name, uint8_t open_byte, uint16_t& handle);
int16_t Create(Library& lib, platform::FarPtr name, uint16_t attributes, uint16_t& handle);
int16_t Close(Library& lib, uint16_t handle);
int16_t Read(Library& lib, uint16_t handle, platform::FarPtr buffer, uint16_t count, uint16_t& done);
int16_t Write(Library& lib, uint16_t handle, platform::FarPtr buffer, uint16_t count, uint16_t& done);
// whence: 0 start, 1 current, 2 end.
int16_t Seek(Library& lib, uint16_t handle, uint8_t whence, int32_t offset, uint32_t& position);
int16_t GetAttributes(Library& lib, platform::FarPtr name, uint16_t& attributes);
int16_t SetAttributes(Library& lib, platform::FarPtr name, uint16_t attributes);
int16_t GetFileTime(Library& lib, uint16_t handle, uint16_t& time, uint16_t& date);
int16_t SetFileTime(Library& lib, uint16_t handle, uint16_t time, uint16_t date);
int16_t GetDeviceInfo(Library& lib, uint16_t handle, uint16_t& info);
int16_t SetDeviceInfo(Library& lib, uint16_t handle, uint16_t info);
int16_t Delete(Library& lib, platform::FarPtr name);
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

struct DosDate {
  uint16_t year = 0;  // 1980 to 2099
  uint8_t month = 0, day = 0;
  uint8_t weekday = 0;  // 0 = Sunday
};
struct DosTime {
  uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
// DOS 2Ah and 2Ch: the date and time DOS keeps (no failure).
DosDate GetDate(Library& lib);
DosTime GetTime(Library& lib);

// Where a find leaves its entry in the transfer area.
inline constexpr uint32_t kFoundAttributes = 21;
inline constexpr uint32_t kFoundSize = 26;
inline constexpr uint32_t kFoundName = 30;
inline constexpr uint32_t kFindAreaBytes = 43;

}  // namespace util::dos
